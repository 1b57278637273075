// A job over part of the period: stopped, written to a checkpoint, read back
// and resumed, it certifies the same extreme as a run in one go, and a claim
// that failed verification before the stop still fails after the resume; an
// octave sum's first witness is sought near its seed points, in its cells.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Checkpoint.h"
#include "NoiseUnit.h"
#include "SearchJob.h"

namespace {

using namespace Extremes;

std::string TemporaryPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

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
    const std::string path = TemporaryPath("extremes_resume_test.checkpoint");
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

// A claim just below a value the job reaches is false: the column holding
// the witness fails verification. Stopped right after that column and resumed
// from the checkpoint, the job must not come out verified.
TEST(SearchJob, AVerificationFailureBeforeAStopSurvivesTheResume) {
    NoiseUnit::pPerlin(0.5, 0.5, 0.5);
    JobSpec spec;
    spec.generator = Generator::Lattice1985;
    spec.xBegin = 40;
    spec.xEnd = 42;
    JobState searched;
    RunToEnd(spec, searched);
    ASSERT_TRUE(searched.verified);

    JobStates states;
    JobState& state = states[spec.Key()];
    state = searched;
    state.phase = Phase::Verify;
    state.verified = false;
    state.columnDone.assign(kColumnsPerPeriod, 0);
    state.searchUpper = searched.witness.value.lower - 1e-6;
    const int witnessColumn = searched.witness.cell[0] * kPeriodCells + searched.witness.cell[1];
    ASSERT_LT(witnessColumn, spec.xEnd * kPeriodCells - 1) << "the stop must leave columns to do";

    std::atomic<bool> stop{false};
    RunControl control;
    control.threads = 1;
    control.stop = &stop;
    control.columnFinished = [&](int column) {
        if (column == witnessColumn) stop = true;
    };
    ASSERT_FALSE(RunJob(spec, state, control));
    const std::string path = TemporaryPath("extremes_failure_test.checkpoint");
    SaveCheckpoint(path, states);
    JobStates loaded = LoadCheckpoint(path);
    std::remove(path.c_str());

    JobState& resumed = loaded[spec.Key()];
    RunToEnd(spec, resumed);
    EXPECT_EQ(resumed.phase, Phase::Done);
    EXPECT_FALSE(resumed.verified);
}

// The first witness of an octave sum is sought around the seed points (the
// peaks of shorter sums), but only in the job's own cells. The seed here lies
// near the 5-octave sum's certified maximum (at x 101.84): a job over the x
// cells 101:102 starts there, one over 40:42 must not take the point.
JobState SeededStart(int xBegin, int xEnd) {
    NoiseUnit::pPerlin(0.5, 0.5, 0.5);
    JobSpec spec;
    spec.octaves = 5;
    spec.xBegin = xBegin;
    spec.xEnd = xEnd;
    spec.seedPoints = {{0x1.975846p+6 + 0.003, 0x1.3e7ba1p+6 - 0.002, 0x1.d51082p+7 + 0.001}};
    std::atomic<bool> stop{true};  // seeds, then stops before the first column
    RunControl control;
    control.stop = &stop;
    JobState state;
    EXPECT_FALSE(RunJob(spec, state, control));
    return state;
}

double LibraryValueAt(const Witness& witness) {
    const OctaveSum sum({Generator::Improved2002, false, 5, 0.5, OctaveSumSpec::Unknown(), false});
    return sum.LibraryValue(OctaveSum::WorldPoint(witness.cell, witness.fractions));
}

TEST(OctaveSeeds, TheFirstWitnessClimbsToThePeakNearASeed) {
    const JobState state = SeededStart(101, 102);
    EXPECT_GE(LibraryValueAt(state.witness), 0x1.ca564d57379e9p-1 - 1e-9);
}

TEST(OctaveSeeds, ASeedOutsideTheJobsCellsIsNeverItsWitness) {
    const JobState state = SeededStart(40, 42);
    EXPECT_GE(state.witness.cell[0], 40);
    EXPECT_LT(state.witness.cell[0], 42);
}

// A state written by another version of the search (here the format before
// versions were recorded) is refused, not resumed.
TEST(Checkpoint, RefusesTheStateOfAnotherVersion) {
    const std::string path = TemporaryPath("extremes_version_test.checkpoint");
    {
        std::ofstream out(path);
        out << "extremes checkpoint 1\n"
            << "Perlin max +++ 0:256|done|0x1p+0|1|2|3|0x0p+0|0x0p+0|0x0p+0|0x1p+0|0x1p+0|"
               "verified|0x0p+0|0x0p+0|0|0|"
            << std::string(kColumnsPerPeriod / 4, 'f') << "\n";
    }
    try {
        LoadCheckpoint(path);
        ADD_FAILURE() << "the old state was loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("another version"), std::string::npos) << e.what();
    }
    std::remove(path.c_str());
}

struct SpecCase {
    std::string name;
    JobSpec spec;
};

void PrintTo(const SpecCase& c, std::ostream* out) {
    *out << c.name;
}

JobSpec BaseSpec() {
    return JobSpec{};
}

template <typename Change>
SpecCase Changed(const std::string& name, Change change) {
    JobSpec spec = BaseSpec();
    change(spec);
    return {name, spec};
}

class SpecKey : public ::testing::TestWithParam<SpecCase> {};

// Every parameter of a job is part of its key, so that the state of one job
// is never resumed as another's; a run over part of the period says so in the
// domain of its rows.
TEST_P(SpecKey, DiffersFromTheBaseJobsKey) {
    const JobSpec& spec = GetParam().spec;
    EXPECT_NE(spec.Key(), BaseSpec().Key());
    if (!spec.WholePeriod()) {
        EXPECT_NE(spec.Domain().find(std::to_string(spec.xBegin) + ":" + std::to_string(spec.xEnd)),
                  std::string::npos)
            << spec.Domain();
    }
}

INSTANTIATE_TEST_SUITE_P(
    OneParameterChanged, SpecKey,
    ::testing::Values(Changed("function", [](JobSpec& s) { s.generator = Generator::Lattice1985; }),
                      Changed("extreme", [](JobSpec& s) { s.minimum = true; }),
                      Changed("octant", [](JobSpec& s) { s.octant[1] = Side::Negative; }),
                      Changed("x_cells", [](JobSpec& s) { s.xBegin = 40, s.xEnd = 42; }),
                      Changed("x_cells_end", [](JobSpec& s) { s.xEnd = 255; })),
    [](const auto& info) { return info.param.name; });

// The 1985 octave sum's minimum is approached at a face of an extrapolating
// octave's cell (z = -2056.5, which truncation gives to the cell below), and
// its witness lies one witness step inside: the result says it is not
// reached. Its maximum, at a clamp's edge away from any face, is.
TEST(OctaveResult, AnExtremeApproachedAtAFaceIsNotAttained) {
    struct Case {
        bool minimum;
        std::array<double, 3> witness;
        bool attained;
    };
    const Case cases[] = {
        {true, {-0x1.0fe5a71a906ep+10, -0x1.6d3f7eecfc98p+9, -0x1.010fffffffffep+11}, false},
        {false, {-0x1.104fab21f3p+11, -0x1.0b92bb5d95p+11, 0x1.dccf2bp+7}, true},
    };
    for (const Case& c : cases) {
        JobSpec spec;
        spec.generator = Generator::Lattice1985;
        spec.minimum = c.minimum;
        spec.octaves = 5;
        JobState state;
        for (int a = 0; a < 3; ++a) {
            state.witness.cell[a] = int(std::floor(c.witness[a]));
            state.witness.fractions[a] = c.witness[a] - std::floor(c.witness[a]);
        }
        state.witness.value = {1.0, 1.0};
        state.searchUpper = 1.0;
        const JobResult result = ResultOf(spec, state);
        EXPECT_EQ(result.point, c.witness);
        EXPECT_EQ(result.attained, c.attained) << (c.minimum ? "min" : "max");
    }
}

TEST(SpecDomain, NamesTheWholePeriodPlainly) {
    EXPECT_EQ(BaseSpec().Domain(), "x,y,z>=0");
}

// The octave sum's rows state the domain searched: all of space for 2002,
// which folds every coordinate; for 1985 everything from -4096, or only where
// no octave extrapolates, a job of its own, each below the bound where the
// library's rounded shifts still keep the octaves together.
TEST(SpecDomain, NamesTheOctaveSumsDomains) {
    JobSpec sum = BaseSpec();
    sum.octaves = 5;
    EXPECT_EQ(sum.Domain(), "all x,y,z");
    sum.generator = Generator::Lattice1985;
    EXPECT_EQ(sum.Domain(), "-4096<=x,y,z<4096");
    JobSpec classic = sum;
    classic.classicOnly = true;
    EXPECT_EQ(classic.Domain(), "-256<=x,y,z<4096");
    EXPECT_NE(classic.Key(), sum.Key());
}

}  // namespace
