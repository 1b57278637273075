#include "Edit.h"

#include <QKeyEvent>
#include <limits>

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

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

void Edit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat() || !OnKeyUp) return;
    int key = VirtualKeyCode(event->key());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    RunHandler([&] { OnKeyUp(key, modifiers); });
}

}  // namespace Platform
