#pragma once

// The one place where a command-line tool turns its faults into a message on
// standard error and an exit status, and the statuses the tools end with.

#include <functional>

namespace Platform {

// Exit statuses, the same for every tool. "Not verified" is a result, not a
// fault: a run that could not finish never ends with 0 or 1.
inline constexpr int kDoneStatus = 0;
inline constexpr int kNotVerifiedStatus = 1;  // the run ended, but a claim did not hold
inline constexpr int kUsageStatus = 2;        // the command line asks for what cannot run
inline constexpr int kFaultStatus = 3;        // a file, a write or another rank failed
inline constexpr int kStoppedStatus = 130;    // stopped by a signal or a reader gone; state saved

// Returns what `work` returns. A fault in what was asked
// (std::invalid_argument) prints "tool: message" and the usage and gives
// kUsageStatus; Stopped prints "tool: message" and gives kStoppedStatus; any
// other fault prints "tool: message" and gives kFaultStatus.
int RunReportingFaults(const char* tool, const char* usage, const std::function<int()>& work);

}  // namespace Platform
