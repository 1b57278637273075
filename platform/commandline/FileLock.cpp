/*
 * Holds an exclusive flock on a lock file for the lifetime of a FileLock object. The constructor
 * tries, and under Wait::WhileBusy sleeps and retries, until it has the lock or throws; the
 * destructor gives the lock up.
 */
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "StopSignal.h"

namespace Platform {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

}  // namespace

std::string FileLock::LockPath(const std::string& path) {
    return path + ".lock";
}

FileLock::FileLock(const std::string& path, Wait wait) {
    const std::string lockPath = LockPath(path);
    // A lock file left by an earlier run is opened as usual, since the flock and not the file's
    // presence marks it as in use. O_CLOEXEC keeps a program started by exec from holding the lock
    // on.
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw std::runtime_error("cannot open the lock file " + lockPath + " of " + path + ": " +
                                 std::strerror(errno));
    // Polled rather than blocking, so that a stop is seen while waiting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kMaxWaitSeconds);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        // Saved before the string building below can change errno.
        const int fault = errno;
        std::string reason;
        if (fault != EWOULDBLOCK && fault != EINTR)
            reason = "cannot lock " + lockPath + ": " + std::strerror(fault);
        else if (wait == Wait::No)
            reason = path + " is in use by another run, which holds " + lockPath;
        else if (StopRequested().load()) {
            ::close(fd_);
            throw Stopped("stopped while waiting for " + path + ", which another run holds");
        } else if (std::chrono::steady_clock::now() > deadline)
            reason = path + " has been held by another run (its lock " + lockPath + ") for over " +
                     std::to_string(kMaxWaitSeconds) + " s";
        // An empty reason means try again. A constructor that throws runs no destructor, so the
        // descriptor is closed here by hand.
        if (!reason.empty()) {
            ::close(fd_);
            throw std::runtime_error(reason);
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

FileLock::~FileLock() {
    // Closing the last descriptor releases the lock.
    ::close(fd_);
}

}  // namespace Platform
