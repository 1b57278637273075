#include "Label.h"

#include <QEvent>

namespace Platform {

Label::Label(QWidget* parent) : QLabel(parent) {
    // Captions are shown as typed: no markup, blanks kept.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
}

void Label::SetCaption(const QString& caption) {
    setText(caption);
    FitToText();
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitToText();
}

void Label::FitToText() {
    resize(sizeHint());
}

}  // namespace Platform
