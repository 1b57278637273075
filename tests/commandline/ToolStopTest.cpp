// A tool asked to stop, by a signal or by its reader going away, ends within
// a second or two in every phase, with the stop status, having written
// nothing it had not finished.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "ToolFaults.h"
#include "ToolProcess.h"

namespace {

using ToolTesting::Seconds;
using ToolTesting::ToolProcess;

// The exact moments take half an hour; the tool starts them at once when
// their file is missing and no pass is asked for.
TEST(ToolStop, DistributionStopsDuringTheExactMoments) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const std::string folder = ToolTesting::FreshFolder("exact-moments");
        ToolProcess tool(
            DISTRIBUTION_TOOL,
            {"--passes", "0", "--threads", "2", "--exact", "exact.tsv", "--table", "table.tsv"},
            folder);
        ASSERT_TRUE(tool.WaitForError("computing the exact means and variances", Seconds(10)))
            << tool.Error();
        // Well inside the computation, past its first steps.
        EXPECT_FALSE(tool.WaitForError("no such line", Seconds(0.5)));
        tool.Signal(signal);
        EXPECT_EQ(tool.Wait(Seconds(3)), Platform::kStoppedStatus) << tool.Error();
        EXPECT_FALSE(std::filesystem::exists(folder + "/exact.tsv"));
        EXPECT_FALSE(std::filesystem::exists(folder + "/table.tsv"));
    }
}

}  // namespace
