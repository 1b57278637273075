#pragma once

// Stopping a long run cleanly: SIGINT and SIGTERM only raise a flag, which the
// run reads between pieces of work, so that it saves its state before it ends
// and the same command resumes from there.

#include <atomic>
#include <stdexcept>
#include <string>

namespace Platform {

// From now on SIGINT and SIGTERM raise the flag StopRequested() gives.
void StopOnSignals();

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
