// A tool asked to stop, by a signal or by its reader going away, ends within
// a second in every phase (the tests allow a few, for a loaded machine), with
// the stop status, having written nothing it had not finished.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "CaseNames.h"
#include "FileLock.h"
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
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        tool.Signal(signal);
        EXPECT_EQ(tool.Wait(Seconds(5)), Platform::kStoppedStatus) << tool.Error();
        EXPECT_FALSE(std::filesystem::exists(folder + "/exact.tsv"));
        EXPECT_FALSE(std::filesystem::exists(folder + "/table.tsv"));
    }
}

// A run that waits for a table another run holds stops as in any phase.
TEST(ToolStop, ExtremesStopsWhileWaitingForAHeldTable) {
    const std::string folder = ToolTesting::FreshFolder("held-table");
    const Platform::FileLock held(folder + "/t.tsv", Platform::FileLock::Wait::No);
    ToolProcess tool(EXTREMES_TOOL,
                     {"--function", "pPerlin", "--extreme", "max", "--x-cells", "40:41",
                      "--threads", "2", "--checkpoint", "e.ck", "--table", "t.tsv"},
                     folder);
    // The job takes well under a second; then the run waits for the table.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    tool.Signal(SIGTERM);
    EXPECT_EQ(tool.Wait(Seconds(5)), Platform::kStoppedStatus) << tool.Error();
    EXPECT_FALSE(std::filesystem::exists(folder + "/t.tsv"));
}

// A pipe, both ends; closed at the end of the test.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) == 0) read = ends[0], write = ends[1];
    }
    ~Pipe() {
        if (read >= 0) close(read);
        if (write >= 0) close(write);
    }
    // Fills it up, as a reader that stopped reading leaves it.
    void Fill() {
        fcntl(write, F_SETFL, O_NONBLOCK);
        const std::string block(4096, '.');
        while (::write(write, block.data(), block.size()) > 0) {
        }
        fcntl(write, F_SETFL, 0);
    }
};

// The job of the tests below runs for half a minute when nothing stops it.
const std::vector<std::string> kLongJob = {"--function", "Perlin", "--extreme",    "max",
                                           "--threads",  "2",      "--checkpoint", "ck"};

// A reader that has stopped reading (a pager held with Ctrl+Z): what the tool
// writes next waits on a full pipe, and a signal must still stop it.
struct FullPipeCase {
    const char* name;
    std::vector<std::string> arguments;
    bool output;          // the full pipe is standard output, else standard error
    double blockedAfter;  // seconds until the tool waits on the pipe
};

class FullPipe : public testing::TestWithParam<FullPipeCase> {};

TEST_P(FullPipe, HoldsTheToolOnlyUntilASignal) {
    const FullPipeCase& c = GetParam();
    const std::string folder = ToolTesting::FreshFolder(c.name);
    Pipe pipe;
    ASSERT_GE(pipe.write, 0);
    pipe.Fill();
    ToolProcess tool(EXTREMES_TOOL, c.arguments, folder, c.output ? pipe.write : -1,
                     c.output ? -1 : pipe.write);
    EXPECT_EQ(tool.Wait(Seconds(c.blockedAfter)), -1) << "ended before the pipe held it";
    tool.Signal(SIGINT);
    EXPECT_EQ(tool.Wait(Seconds(5)), Platform::kStoppedStatus) << tool.Error();
    EXPECT_TRUE(std::filesystem::exists(folder + "/ck"));
}

const FullPipeCase kFullPipes[] = {
    // The first progress line comes after two seconds.
    {"ProgressOnStandardError", kLongJob, false, 3},
    // A job of a tenth of a second, then its table.
    {"TableOnStandardOutput",
     {"--function", "pPerlin", "--extreme", "max", "--x-cells", "3:4", "--threads", "2",
      "--checkpoint", "ck"},
     true,
     1.5},
};

INSTANTIATE_TEST_SUITE_P(ToolStop, FullPipe, testing::ValuesIn(kFullPipes), CaseNames::ByName{});

// `extremes | head -1` with head gone: the table would reach nobody, so the
// tool stops at once, keeping what it has done.
TEST(ToolStop, ExtremesStopsWhenTheReaderOfItsOutputGoesAway) {
    const std::string folder = ToolTesting::FreshFolder("reader-gone");
    Pipe output;
    ASSERT_GE(output.write, 0);
    close(output.read);
    output.read = -1;
    ToolProcess tool(EXTREMES_TOOL, kLongJob, folder, output.write);
    EXPECT_EQ(tool.Wait(Seconds(5)), Platform::kStoppedStatus) << tool.Error();
    EXPECT_NE(tool.Error().find("stopped (the reader of the output went away)"), std::string::npos)
        << tool.Error();
    EXPECT_TRUE(std::filesystem::exists(folder + "/ck"));
}

}  // namespace
