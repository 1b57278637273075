#pragma once

// A check box with a click handler that sees the new state, and settable
// background and text colours.

#include <QCheckBox>
#include <QColor>
#include <functional>

namespace Platform {

class CheckBox : public QCheckBox {
    Q_OBJECT

  public:
    explicit CheckBox(QWidget* parent = nullptr);

    // The colour of the whole box behind the tick and the caption.
    void SetColor(const QColor& background);
    // The colour of the caption.
    void SetFontColor(const QColor& text);

    // Run as an event handler after the user has changed the state, by mouse
    // or with the space bar.
    std::function<void()> OnClick;
};

}  // namespace Platform
