#include "ReadOutPanel.h"

#include "SelectionCopy.h"

namespace Study {

namespace {

// The coordinates, the values and the two versions' gradients, with room for
// one wrap of each on a narrow window.
constexpr int kLines = 8;

}  // namespace

ReadOutPanel::ReadOutPanel(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    LetCopyKeyCopySelection(this);
    setAccessibleName(QStringLiteral("value under the pointer"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control rather than into the text.
    setTabChangesFocus(true);
    setFocusPolicy(Qt::ClickFocus);
    const int frame = 2 * frameWidth();
    const int margins = static_cast<int>(2 * document()->documentMargin());
    setFixedHeight(kLines * fontMetrics().lineSpacing() + frame + margins);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    ShowText();
}

void ReadOutPanel::Show(const QString& readOut) {
    if (readOut.isEmpty()) {
        if (left_ || readOut_.isEmpty()) return;
        left_ = true;
    } else {
        if (!left_ && readOut == readOut_) return;
        readOut_ = readOut;
        left_ = false;
    }
    ShowText();
}

void ReadOutPanel::Clear() {
    readOut_.clear();
    left_ = false;
    ShowText();
}

void ReadOutPanel::ShowText() {
    const QString header =
        readOut_.isEmpty() ? QStringLiteral("Rest the pointer on a plot to read its values here.")
        : left_            ? QStringLiteral("Last under the pointer (it has left the plots):")
                           : QStringLiteral("Under the pointer:");
    setPlainText(readOut_.isEmpty() ? header : header + QLatin1Char(' ') + readOut_);
    setAccessibleDescription(toPlainText());
}

}  // namespace Study
