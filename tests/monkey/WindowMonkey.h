#pragma once

// Drives the real window with random user actions, each one a real Qt event
// sent to a real control: texts typed or pasted into the fields, Enter and
// other keys, clicks on the boxes and buttons, mouse releases on the image,
// and resizes from 1 x 1 to 4000 x 3000.

#include <QString>
#include <random>

class TFrameForm;

namespace Monkey {

enum class Action {
    Type,          // a text typed or pasted over a field's text; nothing drawn
    OtherKey,      // a key other than Enter released in a field
    Enter,         // Enter released in one of the seven input fields: draws
    EnterInEdit1,  // Enter in the value field, which has no handler
    ToggleBox,     // a check box ticked or cleared: draws
    DrawButton,    // "描画": draws
    Scroll,        // "←" or "→": shifts Left and Right, writes them, draws
    Report,        // "A": the range report
    MouseUp,       // a mouse button released over the image: the read-out
    Resize,        // the window resized: draws when the size changed
};

struct Event {
    Action action;
    QString description;
    // The field typed into, for Type.
    QString field = {};
};

class WindowMonkey {
  public:
    WindowMonkey(TFrameForm& form, std::uint64_t seed);

    // Performs one random action and lets Qt deliver what it caused.
    Event Next();

  private:
    Event TypeInto();
    Event ReleaseOtherKey();
    Event PressEnter();
    Event PressEnterInEdit1();
    Event ToggleBox();
    Event ClickDraw();
    Event ClickScroll();
    Event ClickReport();
    Event ReleaseMouseOnImage();
    Event ResizeWindow();

    TFrameForm& form_;
    std::mt19937_64 random_;
};

}  // namespace Monkey
