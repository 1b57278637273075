#pragma once

#include <QGuiApplication>

namespace Platform {

// Shows the wait cursor over the whole application for its lifetime, so a
// command that computes before it answers says so.
class WaitCursor {
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace Platform
