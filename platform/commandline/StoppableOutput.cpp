/*
 * Writes text to a descriptor without letting a slow or absent reader hold the run.
 * WriteStoppably() polls before each small write and reports the outcome as a Written value. Say()
 * sends formatted messages to standard error through it, and WriteStandardOutput() turns every
 * outcome but full success into an exception.
 */
#include "StoppableOutput.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "StopSignal.h"

namespace Platform {

namespace {

// While the reader is slow, how often the flag is looked at.
constexpr int kWaitMs = 100;

}  // namespace

Written WriteStoppably(int fd, std::string_view text, int* error) {
    while (!text.empty()) {
        pollfd p{fd, POLLOUT, 0};
        const int ready = poll(&p, 1, kWaitMs);
        if (ready < 0 && errno != EINTR) {
            if (error) *error = errno;
            return Written::Failed;
        }
        // POLLERR goes on to write(), whose EPIPE tells that the reader has gone. The stop flag is
        // read only when the descriptor is not ready, so a reader that keeps taking data gets the
        // whole text even after a stop.
        if (ready <= 0 || !(p.revents & (POLLOUT | POLLERR))) {
            if (StopRequested()) return Written::Stopped;
            continue;
        }
        // A pipe that polls writable takes PIPE_BUF bytes without blocking.
        const ssize_t put = write(fd, text.data(), std::min<std::size_t>(text.size(), PIPE_BUF));
        if (put < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            if (error) *error = errno;
            return errno == EPIPE ? Written::ReaderGone : Written::Failed;
        }
        // Only the bytes accepted are dropped. Where PIPE_BUF is 4096, a text of 10000 bytes goes
        // out as 4096, 4096 and 1808 if no write is cut short.
        text.remove_prefix(std::size_t(put));
    }
    return Written::All;
}

void Say(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    // The measuring vsnprintf uses up the first list, so the formatting one needs its own copy.
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    // The extra byte is for the terminator, which the view written below leaves out. A negative
    // length from a format error gives an empty text.
    std::vector<char> text(std::size_t(std::max(length, 0)) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    if (WriteStoppably(STDERR_FILENO, std::string_view(text.data(), text.size() - 1)) ==
        Written::ReaderGone)
        RequestStop(StopCause::ReaderGone);
}

void WriteStandardOutput(std::string_view text) {
    // Text still buffered in stdout must go first: the write below bypasses that buffer and would
    // overtake it.
    std::fflush(stdout);
    int error = 0;
    switch (WriteStoppably(STDOUT_FILENO, text, &error)) {
        case Written::All:
            return;
        case Written::Stopped:
            throw Stopped("stopped before the table was written to standard output");
        case Written::ReaderGone:
            throw std::runtime_error(
                "standard output: its reader went away before the table was written");
        case Written::Failed:
            throw std::runtime_error("cannot write the table to standard output: " +
                                     std::string(std::strerror(error)));
    }
}

}  // namespace Platform
