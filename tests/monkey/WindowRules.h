#pragma once

// The rules that the window keeps after every event, whatever the user did:
// which errors it may show, what a failing command leaves behind, and the
// state that must never drift (the title's form, the value field, the noise
// unit's settings).

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

#include "WindowMonkey.h"

class TFrameForm;

namespace Monkey {

// What the rules compare before and after an event.
struct WindowState {
    QString title;
    QString edit1;
    QString label1;
    std::array<QString, 7> fields;  // Edit2 .. Edit8
    std::array<bool, 5> ticked;     // CheckBox1 .. CheckBox5
    QSize imageControl;
    QSize window;
    QImage picture;  // a shared copy: drawing detaches the window's own

    static WindowState Of(TFrameForm& form);
};

// What the event showed in boxes.
struct Shown {
    QStringList errors;
    QStringList messages;
};

// The rules the event broke, each with what was seen; empty when all hold.
QStringList BrokenRules(const Event& event, const WindowState& before, const WindowState& after,
                        const Shown& shown, TFrameForm& form);

}  // namespace Monkey
