#include "Button.h"

#include "HandlerRunner.h"

namespace Platform {

Button::Button(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) RunHandler(OnClick);
    });
}

}  // namespace Platform
