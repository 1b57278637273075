// A tool's faults as the user sees them: the line on standard error and the
// exit status.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "StopSignal.h"
#include "ToolFaults.h"

namespace {

constexpr const char* kUsage = "usage: tool\n";

struct Reported {
    int status;
    std::string error;
};

// The capture has to start before the run and is read only after it, so the text holds just what
// this one call wrote to standard error.
template <typename Work>
Reported RunTool(Work work) {
    testing::internal::CaptureStderr();
    const int status = Platform::RunReportingFaults("tool", kUsage, work);
    return {status, testing::internal::GetCapturedStderr()};
}

TEST(RunReportingFaults, PassesOnTheStatusOfWorkThatEnds) {
    const Reported reported = RunTool([] { return 130; });
    EXPECT_EQ(reported.status, 130);
    EXPECT_EQ(reported.error, "");
}

TEST(RunReportingFaults, AFaultInWhatWasAskedShowsTheUsage) {
    // The lambda needs its stated int result: a body that only throws would deduce void, leaving
    // no status to return.
    const Reported reported =
        RunTool([]() -> int { throw std::invalid_argument("unknown option --x"); });
    EXPECT_EQ(reported.status, Platform::kUsageStatus);
    EXPECT_EQ(reported.error, "tool: unknown option --x\nusage: tool\n");
}

TEST(RunReportingFaults, AStopEndsWithTheStopStatus) {
    const Reported reported =
        RunTool([]() -> int { throw Platform::Stopped("stopped; nothing to resume"); });
    EXPECT_EQ(reported.status, Platform::kStoppedStatus);
    EXPECT_EQ(reported.error, "tool: stopped; nothing to resume\n");
}

// A fault never ends like a run that merely did not verify its claim: an MPI
// run aborts every rank on any other status.
TEST(RunReportingFaults, AnyOtherFaultIsAFaultNotAVerdict) {
    const Reported reported =
        RunTool([]() -> int { throw std::runtime_error("cannot write t.tsv"); });
    EXPECT_EQ(reported.status, Platform::kFaultStatus);
    EXPECT_NE(reported.status, Platform::kNotVerifiedStatus);
    EXPECT_EQ(reported.error, "tool: cannot write t.tsv\n");
}

}  // namespace
