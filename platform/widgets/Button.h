#pragma once

// A push button with a click handler and a hint shown while the pointer rests
// on it. With the focus it clicks on the space bar and on Enter.

#include <QPushButton>
#include <functional>

namespace Platform {

class Button : public QPushButton {
    Q_OBJECT

  public:
    explicit Button(QWidget* parent = nullptr);

    void SetHint(const QString& hint) { setToolTip(hint); }

    // Run as an event handler on every click, by mouse or keyboard.
    std::function<void()> OnClick;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace Platform
