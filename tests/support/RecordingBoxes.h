#pragma once

// Boxes that answer at once and keep what they were asked to show, installed
// in place of the modal ones for the lifetime of the object, so that a test
// never waits on a modal loop.

#include <QString>
#include <QStringList>
#include <utility>

#include "MessageBoxes.h"

namespace TestSupport {

class RecordingBoxes final : public Platform::MessageBoxes {
  public:
    RecordingBoxes() : previous_(Platform::InstallMessageBoxes(this)) {}
    ~RecordingBoxes() override { Platform::InstallMessageBoxes(previous_); }
    RecordingBoxes(const RecordingBoxes&) = delete;
    RecordingBoxes& operator=(const RecordingBoxes&) = delete;

    void ShowError(const QString& message) override { errors << message; }
    void ShowMessage(const QString& text) override { messages << text; }

    // What was shown since the last call, forgotten by it.
    QStringList TakeErrors() { return std::exchange(errors, {}); }
    QStringList TakeMessages() { return std::exchange(messages, {}); }

    // Every error box and message box shown, in order.
    QStringList errors;
    QStringList messages;

  private:
    Platform::MessageBoxes* previous_;
};

}  // namespace TestSupport
