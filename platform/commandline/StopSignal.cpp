#include "StopSignal.h"

#include <csignal>
#include <cstdio>

namespace Platform {

namespace {

// A signal handler may only touch lock-free atomics.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) {
    stopRequested.store(true);
}

}  // namespace

void StopOnSignals() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
}

const std::atomic<bool>& StopRequested() {
    return stopRequested;
}

void ThrowIfStopped(const std::atomic<bool>* stop) {
    if (IsRaised(stop)) throw Stopped("stopped before the work was done");
}

void ReportStopped(const std::string& checkpoint) {
    std::fprintf(stderr, "stopped; the same command resumes from %s\n", checkpoint.c_str());
}

}  // namespace Platform
