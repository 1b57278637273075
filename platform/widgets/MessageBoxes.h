#pragma once

// The two boxes the program shows: the error box of a failed command and the
// simple message box of a report. Behind one small interface so that tests
// can replace them and never wait on a modal loop.

#include <QString>

class QWidget;

namespace Platform {

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // The error box: the message (a full stop added when it lacks one), an
    // error icon, one OK button, the application's title.
    virtual void ShowError(const QString& message) = 0;
    // The simple message box: the text, no icon, one OK button, the
    // application's title. A line feed followed by a carriage return ends one
    // line on screen.
    virtual void ShowMessage(const QString& text) = 0;
};

// The boxes in use; the modal Qt boxes unless a test has installed its own.
MessageBoxes& CurrentMessageBoxes();
// Installs boxes (nullptr restores the modal ones); returns the previous ones.
MessageBoxes* InstallMessageBoxes(MessageBoxes* boxes);

// The text the error box shows for a message: a full stop added when it does
// not end in one.
QString ErrorBoxText(const QString& message);

// The text the simple message box shows: every line ending becomes one line
// break. A line feed followed by a carriage return is one ending, and so is a
// carriage return followed by a line feed; a lone line feed or carriage return
// is one too.
QString MessageBoxDisplayText(const QString& text);

// The application's title, on both boxes; the application's name until set.
// Kept apart from Qt's display name, which Qt would append to every window
// title ("… — Perlin Noise") and so change the title the window writes.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

}  // namespace Platform
