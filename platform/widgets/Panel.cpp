/*
 * Sets up a raised one-pixel frame that fills its own background.
 */
#include "Panel.h"

namespace Platform {

Panel::Panel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

}  // namespace Platform
