#pragma once

// Stopping a long run cleanly: SIGINT and SIGTERM only raise a flag, which the
// run reads between pieces of work, so that it saves its state before it ends
// and the same command resumes from there.

#include <atomic>
#include <string>

namespace Platform {

// From now on SIGINT and SIGTERM raise the flag StopRequested() gives.
void StopOnSignals();

// True once a stop has been asked for.
const std::atomic<bool>& StopRequested();

// Says on standard error that the run stopped and where it resumes from.
void ReportStopped(const std::string& checkpoint);

}  // namespace Platform
