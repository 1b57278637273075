#pragma once

// Boxes that record what they would show instead of waiting on a modal loop;
// installed for the lifetime of the object.

#include <QString>
#include <QStringList>

#include "MessageBoxes.h"

class FakeMessageBoxes final : public Platform::MessageBoxes {
  public:
    FakeMessageBoxes() : previous_(Platform::InstallMessageBoxes(this)) {}
    ~FakeMessageBoxes() override { Platform::InstallMessageBoxes(previous_); }
    FakeMessageBoxes(const FakeMessageBoxes&) = delete;
    FakeMessageBoxes& operator=(const FakeMessageBoxes&) = delete;

    void ShowError(const QString& message) override { errors << message; }
    void ShowMessage(const QString& text) override { messages << text; }

    QStringList errors;
    QStringList messages;

  private:
    Platform::MessageBoxes* previous_;
};
