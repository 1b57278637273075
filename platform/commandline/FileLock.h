#pragma once

// An exclusive lock that keeps two runs off one file: flock(2) on a lock file
// beside it (FILE.lock, which stays; it is empty). The file itself is never
// locked, because it is replaced by renaming a new one over it, and a lock on
// the old one would not hold the new one.

#include <string>

namespace Platform {

class FileLock {
  public:
    enum class Wait {
        No,         // a held lock is an error at once
        WhileBusy,  // wait for the holder (for a short update) up to kMaxWaitSeconds
    };
    static constexpr int kMaxWaitSeconds = 60;

    // Takes the lock of `path`; std::runtime_error naming the file when
    // another process holds it (at once or after the wait), when a stop is
    // asked for while waiting, or when the lock file cannot be opened.
    FileLock(const std::string& path, Wait wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock file of `path`.
    static std::string LockPath(const std::string& path);

  private:
    int fd_ = -1;
};

}  // namespace Platform
