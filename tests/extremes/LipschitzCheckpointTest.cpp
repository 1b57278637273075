// A Lipschitz job stopped partway and resumed from its checkpoint gives the
// row an uninterrupted run gives, and a damaged record is refused, naming
// its file and line, and its job redone.

#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LipschitzCheckpoint.h"
#include "LipschitzSearch.h"

namespace {

using namespace Extremes;

// The 1985 job over one x cell, on one thread so that a resumed run takes the
// columns in the order an uninterrupted one does.
NormJobSpec SmallJob() {
    NormJobSpec job;
    job.generator = Generator::Lattice1985;
    job.xBegin = 40;
    job.xEnd = 41;
    job.threads = 1;
    job.seedSamples = 20000;
    job.limits.tolerance = 1e-6;
    return job;
}

std::string TemporaryPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            (name + "_" + std::to_string(::getpid()) + ".checkpoint"))
        .string();
}

// What reaches the table.
struct Row {
    double lower, upper;
    std::array<double, 3> point;
    bool verified;
    bool operator==(const Row& o) const {
        return lower == o.lower && upper == o.upper && point == o.point && verified == o.verified;
    }
};

Row RowOf(const NormJobResult& r) {
    return {r.lower, r.upper, r.witness.point, r.verified};
}

class LipschitzCheckpoint : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(RunNormJob(SmallJob(), done_, {}));
        whole_ = RowOf(ResultOf(SmallJob(), done_));
        ASSERT_TRUE(whole_.verified);
    }
    static NormJobState done_;
    static Row whole_;
};

NormJobState LipschitzCheckpoint::done_;
Row LipschitzCheckpoint::whole_;

// Stopped after a column of the search and again after one of the
// verification (256 columns to a phase), saved and read back each time, then
// run to its end.
TEST_F(LipschitzCheckpoint, ResumedRunGivesTheSameRow) {
    const std::string path = TemporaryPath("lipschitz_resume");
    NormJobState state;
    int finished = 0;
    for (const int stopAfter : {100, 256 + 30, -1}) {
        SCOPED_TRACE(stopAfter);
        std::atomic<bool> stop{false};
        NormRunControl control;
        control.stop = &stop;
        control.columnFinished = [&](int) {
            if (++finished == stopAfter) stop = true;
        };
        const bool done = RunNormJob(SmallJob(), state, control);
        ASSERT_EQ(done, stopAfter < 0);
        SaveNormCheckpoint(path, {{SmallJob().Key(), state}});
        std::vector<std::string> refused;
        NormJobStates states = LoadNormCheckpoint(path, &refused);
        EXPECT_TRUE(refused.empty());
        ASSERT_EQ(states.count(SmallJob().Key()), 1u);
        state = states[SmallJob().Key()];
    }
    std::filesystem::remove(path);
    EXPECT_EQ(finished, 2 * 256);
    EXPECT_EQ(RowOf(ResultOf(SmallJob(), state)), whole_);
}

// Every bit of a finished job's record flipped in turn is refused: the job
// has no state, so it is run again from nothing, as the uninterrupted run
// above was, and gives the true row.
TEST_F(LipschitzCheckpoint, DamagedRecordIsRefused) {
    const std::string path = TemporaryPath("lipschitz_damaged");
    SaveNormCheckpoint(path, {{SmallJob().Key(), done_}});
    std::string text;
    {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    const std::size_t record = text.find('\n') + 1;
    for (std::size_t at = record; at + 1 < text.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = text;
            damaged[at] = char(damaged[at] ^ (1 << bit));
            if (damaged[at] == '\n') continue;  // a cut line: another record, also refused
            std::ofstream(path, std::ios::trunc) << damaged;
            std::vector<std::string> refused;
            const NormJobStates states = LoadNormCheckpoint(path, &refused);
            ASSERT_TRUE(states.empty()) << "byte " << at << " bit " << bit;
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused[0].rfind(path + ":2: record refused", 0), 0u) << refused[0];
        }
    std::filesystem::remove(path);
}

}  // namespace
