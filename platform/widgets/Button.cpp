#include "Button.h"

#include <QKeyEvent>

#include "HandlerRunner.h"

namespace Platform {

Button::Button(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) RunHandler(OnClick);
    });
}

// Enter clicks as it goes down, as the space bar does as it comes up; a key
// held down clicks once. Its release, wherever it lands, does nothing: the box
// a click opens is not closed by it, and the Enter that closes a box does not
// click again.
void Button::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) click();
}

}  // namespace Platform
