#pragma once

// A one-line input field with no length limit that reports the release of a
// key pressed in it with the classic virtual-key code (13 for Enter). Its font keeps digits at the
// width the form was designed for.

#include <QLineEdit>
#include <QSet>
#include <functional>

namespace Platform {

// The classic virtual-key code of a Qt key: Enter on the main keyboard and on
// the numeric pad are both 13; letters and digits are their upper-case ASCII
// codes; a few editing keys have their own codes; anything else is 0.
int VirtualKeyCode(int qtKey);

class Edit : public QLineEdit {
    Q_OBJECT

  public:
    explicit Edit(QWidget* parent = nullptr);

    // Run as an event handler when a key is released in the field after the
    // field received its press; the repeated releases of a key held down are
    // not reported, so holding Enter reports it once.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyUp;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The keys pressed in the field and not yet released, as Qt key codes.
    QSet<int> pressedKeys_;
};

}  // namespace Platform
