#pragma once

// The one place where a command-line tool turns its faults into a message on
// standard error and an exit status.

#include <functional>

namespace Platform {

// Exit statuses of a tool's faults.
inline constexpr int kFailedStatus = 1;
inline constexpr int kUsageStatus = 2;

// Returns what `work` returns. A fault in what was asked
// (std::invalid_argument) prints "tool: message" and the usage and gives
// kUsageStatus; any other fault prints "tool: message" and gives
// kFailedStatus.
int RunReportingFaults(const char* tool, const char* usage, const std::function<int()>& work);

}  // namespace Platform
