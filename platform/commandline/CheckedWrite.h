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

// Writes `text` to standard output and flushes it (through the C stream, so
// that it follows whatever was printed there before); throws
// std::runtime_error naming the cause when any of it could not be written.
void WriteStandardOutput(const std::string& text);

}  // namespace Platform
