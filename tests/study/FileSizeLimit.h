#pragma once

// A limit on the size of the files this process writes, for as long as the
// object lives: a write past it fails as on a full disk ("File too large").
// SIGXFSZ, which would end the process at the limit, is ignored meanwhile;
// both are restored afterwards.

#include <signal.h>
#include <sys/resource.h>

namespace StudyTesting {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit took effect.
    bool Set() const { return set_; }

  private:
    rlimit saved_{};
    sighandler_t previousHandler_ = SIG_DFL;
    bool set_ = false;
};

}  // namespace StudyTesting
