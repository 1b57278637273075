#pragma once

// Boxes that answer at once and keep what they were asked to show, installed
// for the lifetime of the object, so that the monkey never waits on a modal
// loop.

#include <QString>
#include <QStringList>
#include <utility>

#include "MessageBoxes.h"

class RecordingBoxes final : public Platform::MessageBoxes {
  public:
    RecordingBoxes() : previous_(Platform::InstallMessageBoxes(this)) {}
    ~RecordingBoxes() override { Platform::InstallMessageBoxes(previous_); }
    RecordingBoxes(const RecordingBoxes&) = delete;
    RecordingBoxes& operator=(const RecordingBoxes&) = delete;

    void ShowError(const QString& message) override { errors << message; }
    void ShowMessage(const QString& text) override { messages << text; }

    // What was shown since the last call, and forgets it.
    QStringList TakeErrors() { return std::exchange(errors, {}); }
    QStringList TakeMessages() { return std::exchange(messages, {}); }

  private:
    QStringList errors;
    QStringList messages;
    Platform::MessageBoxes* previous_;
};
