#include "Edit.h"

#include <QKeyEvent>
#include <limits>

#include "Fonts.h"
#include "HandlerRunner.h"

namespace Platform {

int VirtualKeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_Delete:
            return 46;
        default:
            break;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    return 0;
}

namespace {

// Qt's line edit keeps two pixels between its frame and the text, a classic
// edit one; the negative margin takes the difference back.
constexpr int kNarrowerTextMargin = -1;

}  // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    setTextMargins(kNarrowerTextMargin, 0, kNarrowerTextMargin, 0);
    setFont(WithDesignedDigitWidth(font()));
}

void Edit::keyPressEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) pressedKeys_.insert(event->key());
    QLineEdit::keyPressEvent(event);
}

// A release whose press went elsewhere is not the field's: the Enter that
// closed an error box lets go over the field that opened it, and reporting
// it would draw and open the box again.
void Edit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat() || !pressedKeys_.remove(event->key()) || !OnKeyUp) return;
    int key = VirtualKeyCode(event->key());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    RunHandler([&] { OnKeyUp(key, modifiers); });
}

// A key still down when the focus leaves is released elsewhere, or over
// the field only after a press it never saw.
void Edit::focusOutEvent(QFocusEvent* event) {
    pressedKeys_.clear();
    QLineEdit::focusOutEvent(event);
}

// Setting the condensed font raises one more font change, which finds the
// font already condensed and stops.
void Edit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    const QFont designed = WithDesignedDigitWidth(font());
    if (designed != font()) setFont(designed);
}

}  // namespace Platform
