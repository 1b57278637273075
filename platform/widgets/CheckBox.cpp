#include "CheckBox.h"

#include <QPalette>

#include "HandlerRunner.h"

namespace Platform {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    // clicked comes after the state has changed, and only for the user's own
    // clicks and space bar presses.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (OnClick) RunHandler(OnClick);
    });
}

void CheckBox::SetColor(const QColor& background) {
    // A button fills its background from the Button role, a plain widget from
    // Window; styles differ in which they use around a check box.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::Button, background);
    setPalette(colours);
    setAutoFillBackground(true);
}

void CheckBox::SetFontColor(const QColor& text) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::ButtonText, text);
    setPalette(colours);
}

}  // namespace Platform
