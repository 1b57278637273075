// A job over part of the period: stopped, written to a checkpoint, read back
// and resumed, it certifies the same extreme as a run in one go.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "Checkpoint.h"
#include "NoiseUnit.h"
#include "SearchJob.h"

namespace {

using namespace Extremes;

JobResult RunToEnd(const JobSpec& spec, JobState& state) {
    RunControl control;
    control.threads = 2;
    EXPECT_TRUE(RunJob(spec, state, control));
    return ResultOf(spec, state);
}

TEST(SearchJob, ResumedFromACheckpointCertifiesWhatOneRunCertifies) {
    NoiseUnit::pPerlin(0.5, 0.5, 0.5);  // fills the tables before threads read them
    JobSpec spec;
    spec.generator = Generator::Lattice1985;
    spec.minimum = true;
    spec.xBegin = 40;
    spec.xEnd = 42;

    JobState once;
    const JobResult whole = RunToEnd(spec, once);
    EXPECT_TRUE(once.verified);
    EXPECT_LE(whole.upper - whole.lower, 1e-9);

    // Stopped at its first checkpoint, as Ctrl+C stops the tool.
    const std::string path =
        (std::filesystem::temp_directory_path() / "extremes_resume_test.checkpoint").string();
    std::atomic<bool> stop{false};
    JobStates states;
    RunControl control;
    control.threads = 1;
    control.stop = &stop;
    control.saveEvery = 0;
    control.save = [&] {
        SaveCheckpoint(path, states);
        stop = true;
    };
    RunJob(spec, states[spec.Key()], control);
    SaveCheckpoint(path, states);

    JobStates loaded = LoadCheckpoint(path);
    std::remove(path.c_str());
    ASSERT_EQ(loaded.count(spec.Key()), 1u);
    JobState& resumed = loaded[spec.Key()];
    EXPECT_EQ(resumed.columnDone, states[spec.Key()].columnDone);
    EXPECT_EQ(resumed.witness.value.lower, states[spec.Key()].witness.value.lower);
    const JobResult again = RunToEnd(spec, resumed);

    EXPECT_TRUE(resumed.verified);
    EXPECT_LE(again.upper - again.lower, 1e-9);
    // Both enclose the one true minimum.
    EXPECT_LE(std::max(whole.lower, again.lower), std::min(whole.upper, again.upper));
}

}  // namespace
