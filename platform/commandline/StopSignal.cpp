#include "StopSignal.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "StoppableOutput.h"

namespace Platform {

namespace {

// A signal handler may only touch lock-free atomics.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> stopRequested{false};
std::atomic<bool> readerGone{false};

extern "C" void StopOnSignal(int) {
    stopRequested.store(true);
}

// How often the watch looks at the pipes' far ends.
constexpr int kWatchMs = 200;

bool IsPipe(int fd) {
    struct stat s;
    return fstat(fd, &s) == 0 && (S_ISFIFO(s.st_mode) || S_ISSOCK(s.st_mode));
}

// A pipe's writing end reports POLLERR once nobody can read it any more (a
// socket POLLHUP). Anything else it reports (a descriptor the tool closed)
// ends the watch.
void WatchReaders() {
    std::vector<pollfd> watched;
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO})
        if (IsPipe(fd)) watched.push_back({fd, 0, 0});
    if (watched.empty()) return;
    std::thread([watched]() mutable {
        while (!stopRequested.load()) {
            if (poll(watched.data(), watched.size(), kWatchMs) <= 0) continue;
            for (const pollfd& p : watched)
                if (p.revents & (POLLERR | POLLHUP)) RequestStop(StopCause::ReaderGone);
            return;
        }
    }).detach();
}

}  // namespace

void StopOnSignals() {
    struct sigaction action {};
    action.sa_handler = StopOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a write blocked on a full pipe returns
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    static const bool watching = (WatchReaders(), true);
    (void)watching;
}

void RequestStop(StopCause cause) {
    if (cause == StopCause::ReaderGone) readerGone.store(true);
    stopRequested.store(true);
}

// Hands out a reference, so a caller that keeps it sees later signals.
const std::atomic<bool>& StopRequested() {
    return stopRequested;
}

void ThrowIfStopped(const std::atomic<bool>* stop) {
    if (IsRaised(stop)) throw Stopped("stopped before the work was done");
}

void ReportStopped(const std::string& checkpoint) {
    Say("stopped%s; the same command resumes from %s\n",
        readerGone ? " (the reader of the output went away)" : "", checkpoint.c_str());
}

}  // namespace Platform
