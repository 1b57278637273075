#pragma once

// Stopping a long run cleanly: SIGINT and SIGTERM only raise a flag, which the
// run reads between pieces of work, so that it saves its state before it ends
// and the same command resumes from there. A reader of standard output or
// standard error that goes away raises it too: nobody would see the result.

#include <atomic>
#include <stdexcept>
#include <string>

namespace Platform {

// From now on SIGINT and SIGTERM raise the flag StopRequested() gives, and
// interrupt a blocked write (they do not restart it); SIGPIPE is ignored, so
// that a write to a pipe whose reader has gone fails with EPIPE. Where
// standard output or standard error is a pipe, a watch raises the flag within
// a fraction of a second of its reader going away.
void StopOnSignals();

enum class StopCause { Signal, ReaderGone };

// Raises the flag as a signal would.
void RequestStop(StopCause cause);

// True once a stop has been asked for.
const std::atomic<bool>& StopRequested();

// Thrown by long work that saw the flag and has nothing it could keep (its
// caller saves what it holds); the tool ends with the stop status.
struct Stopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// True when `stop` is given and raised: work that polls it takes a null
// pointer for "never stops".
inline bool IsRaised(const std::atomic<bool>* stop) {
    return stop && stop->load(std::memory_order_relaxed);
}

// Throws Stopped when `stop` is raised.
void ThrowIfStopped(const std::atomic<bool>* stop);

// Says on standard error that the run stopped and where it resumes from.
void ReportStopped(const std::string& checkpoint);

}  // namespace Platform
