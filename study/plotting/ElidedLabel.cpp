#include "ElidedLabel.h"

#include <QPainter>

namespace Study {

namespace {

constexpr int kPreferredCharacters = 40;

}  // namespace

ElidedLabel::ElidedLabel(const QString& accessibleName, QWidget* parent) : QWidget(parent) {
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setToolTip(text);
    setAccessibleDescription(text);
    update();
}

QSize ElidedLabel::sizeHint() const {
    return {fontMetrics().averageCharWidth() * kPreferredCharacters, fontMetrics().height() + 2};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, fontMetrics().height() + 2};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().windowText().color());
    // Line breaks would need a second line: they read as spaces here.
    QString line = text_;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(line, Qt::ElideRight, width()));
}

}  // namespace Study
