#pragma once

// Writes that never fail silently: every byte is written or the fault is
// thrown with its cause, so that a full disk or a closed pipe ends the run
// with a message and a non-zero status instead of a lost result.

#include <string>

namespace Platform {

// Writes all of `text` to the open descriptor `fd`; `name` says what it is in
// the message. A write that a signal interrupts or cuts short is resumed
// unless a stop has been asked for (StopRequested); then, as on any fault, it
// throws std::runtime_error.
void WriteAll(int fd, const std::string& text, const std::string& name);

}  // namespace Platform
