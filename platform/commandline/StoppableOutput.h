#pragma once

// What the tools write to standard output and standard error, written so that
// neither a full pipe nor a vanished reader can hold a tool: a write waits for
// a reader that is slow, but gives up as soon as a stop is asked for, and a
// reader that has gone (EPIPE; SIGPIPE is ignored) is reported, not fatal.

#include <string>
#include <string_view>

namespace Platform {

enum class Written { All, Stopped, ReaderGone, Failed };

// Writes all of `text` to `fd`, waiting while the reader does not keep up;
// Stopped when a stop was asked for first (part of the text may be written).
// `error` receives the errno of a failure.
Written WriteStoppably(int fd, std::string_view text, int* error = nullptr);

// A line of progress or a message on standard error, formatted as printf
// does. Dropped when a stop leaves no time to wait for the reader; when the
// reader has gone the tool is asked to stop, as nobody follows it any more.
void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The table on standard output. Throws Stopped when a stop came first, and
// std::runtime_error when the reader has gone or the write fails.
void WriteStandardOutput(std::string_view text);

}  // namespace Platform
