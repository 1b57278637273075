#include "CheckedWrite.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "StopSignal.h"

namespace Platform {

void WriteAll(int fd, const std::string& text, const std::string& name) {
    std::size_t written = 0;
    while (written < text.size()) {
        const std::size_t left = text.size() - written;
        const ssize_t n = ::write(fd, text.data() + written, left);
        if (n < 0 && errno != EINTR)
            throw std::runtime_error("cannot write " + name + ": " + std::strerror(errno));
        // A signal cuts a write short or interrupts it: once a stop has been
        // asked for, a reader that takes nothing must not hold the run.
        const bool interrupted = n < 0 || std::size_t(n) < left;
        if (interrupted && StopRequested().load())
            throw std::runtime_error("stopped while writing " + name);
        if (n > 0) written += std::size_t(n);
    }
}

}  // namespace Platform
