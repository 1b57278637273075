// A checkpoint is evidence, never truth: no flipped bit of a finished job's
// record becomes another verified row, a forged claim fails the checks a row
// passes before it is written, and a claim that only the verification can
// refute is refuted when the verification is run again.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Checkpoint.h"
#include "NoiseUnit.h"
#include "RowCheck.h"
#include "SearchJob.h"
#include "TableRows.h"

namespace {

using namespace Extremes;

// A small job run once for every test here: the 1985 maximum over one x cell.
class CheckpointTrust : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        NoiseUnit::pPerlin(0.5, 0.5, 0.5);
        spec_.generator = Generator::Lattice1985;
        spec_.xBegin = 40;
        spec_.xEnd = 41;
        RunControl control;
        control.threads = 2;
        ASSERT_TRUE(RunJob(spec_, done_, control));
        ASSERT_TRUE(done_.verified);
    }

    // The table line a state gives when it passes the checks and is
    // verified; empty otherwise.
    static std::string VerifiedRow(const JobState& state) {
        const CheckedResult checked = CheckedResultOf(spec_, state);
        if (!checked.fault.empty() || !checked.result.verified) return "";
        return TableText({RowOf(spec_, checked.result)});
    }

    static JobSpec spec_;
    static JobState done_;
};

JobSpec CheckpointTrust::spec_;
JobState CheckpointTrust::done_;

// A file of this test's own: test runs of other builds may share the
// temporary folder.
std::string TemporaryPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            (name + "_" + std::to_string(::getpid()) + ".checkpoint"))
        .string();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(CheckpointTrust, NoFlippedBitOfADoneRecordYieldsAnotherVerifiedRow) {
    const std::string trueRow = VerifiedRow(done_);
    ASSERT_FALSE(trueRow.empty());
    const std::string path = TemporaryPath("extremes_bit_flip");
    SaveCheckpoint(path, {{spec_.Key(), done_}});
    const std::string text = ReadAll(path);
    const std::size_t record = text.find('\n') + 1;
    // Every bit of every field, but of the 16,384 digits of the finished
    // columns (which no row reads) only every 61st and those at its ends.
    const std::size_t columnsBegin = text.find("|verified|") + 1;
    std::size_t columnsField = record;
    for (int bar = 0; bar < 17; ++bar) columnsField = text.find('|', columnsField) + 1;
    const std::size_t columnsEnd = text.find('|', columnsField);
    ASSERT_LT(columnsBegin, columnsField);

    int flips = 0, refusals = 0;
    for (std::size_t at = record; at + 1 < text.size(); ++at) {
        if (at > columnsField + 8 && at + 8 < columnsEnd && (at - columnsField) % 61 != 0) continue;
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = text;
            flipped[at] = char(flipped[at] ^ (1 << bit));
            std::ofstream(path, std::ios::trunc) << flipped;
            std::vector<std::string> refused;
            JobStates loaded = LoadCheckpoint(path, &refused);
            ++flips;
            refusals += !refused.empty();
            // A record that is not found is a job run again from the start.
            const auto state = loaded.find(spec_.Key());
            if (state == loaded.end()) continue;
            const std::string row = VerifiedRow(state->second);
            EXPECT_TRUE(row.empty() || row == trueRow)
                << "byte " << at << " bit " << bit << " gave " << row;
        }
    }
    EXPECT_EQ(refusals, flips) << "every flipped record is refused with a message";
    std::remove(path.c_str());
}

TEST_F(CheckpointTrust, ARefusedRecordNamesItsFileAndLine) {
    const std::string path = TemporaryPath("extremes_refused");
    SaveCheckpoint(path, {{spec_.Key(), done_}});
    std::string text = ReadAll(path);
    // The flip: the claim halved, an inverted enclosure.
    const std::size_t claim = text.find("p-1|", text.find("|done|"));
    text[claim + 2] = '2';
    std::ofstream(path, std::ios::trunc) << text;
    std::vector<std::string> refused;
    EXPECT_TRUE(LoadCheckpoint(path, &refused).empty());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].rfind(path + ":2: record refused", 0), 0u) << refused[0];
    std::remove(path.c_str());
}

// Two records of one job, each sound: neither can be told to be the true one.
TEST_F(CheckpointTrust, AJobRecordedTwiceIsRunAgain) {
    const std::string path = TemporaryPath("extremes_twice");
    SaveCheckpoint(path, {{spec_.Key(), done_}});
    const std::string text = ReadAll(path);
    std::ofstream(path, std::ios::trunc) << text << text.substr(text.find('\n') + 1);
    std::vector<std::string> refused;
    EXPECT_TRUE(LoadCheckpoint(path, &refused).empty());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find(":3: record refused (a second record"), std::string::npos)
        << refused[0];
    std::remove(path.c_str());
}

// A checkpoint that cannot be written mid-run (a full disk) ends the run with
// that fault, the workers stopped, rather than aborting the process.
TEST_F(CheckpointTrust, AFailedSaveEndsTheRunWithItsFault) {
    JobSpec whole;  // long enough for a save while the workers run
    whole.generator = Generator::Improved2002;
    JobState state;
    RunControl control;
    control.threads = 2;
    control.saveEvery = 0;
    control.save = [] { throw std::runtime_error("cannot write the checkpoint"); };
    EXPECT_THROW(RunJob(whole, state, control), std::runtime_error);
}

struct Forgery {
    std::string name;
    std::function<void(JobState&)> forge;
    std::string fault;  // part of the reason given
};

// States that a checkpoint could hold with a sound checksum (written by a
// faulty program, or edited and sealed again).
const Forgery kForgeries[] = {
    {"InvertedEnclosure", [](JobState& s) { s.searchUpper /= 2; }, "below the witness"},
    {"ClaimBelowTheWitness", [](JobState& s) { s.searchUpper = s.witness.value.upper - 1e-12; },
     "below the witness"},
    {"WiderThanTheLimit", [](JobState& s) { s.searchUpper += 1e-6; }, "wider than the limit"},
    {"ClaimNotANumber", [](JobState& s) { s.searchUpper = NAN; }, "not finite"},
    {"WitnessMoved", [](JobState& s) { s.witness.fractions[0] += 0x1p-20; },
     "not its fresh enclosure"},
    {"WitnessValueRaised",
     [](JobState& s) {
         s.witness.value.lower += 1e-12;
         s.witness.value.upper += 1e-12;
     },
     "not its fresh enclosure"},
    {"WitnessOutsideTheJobsCells", [](JobState& s) { s.witness.cell[0] = 41; },
     "outside the job's cells"},
    {"WitnessFarOutsideThePeriod", [](JobState& s) { s.witness.cell[1] = 1 << 29; },
     "outside the job's cells"},
    {"FractionOutsideItsCell", [](JobState& s) { s.witness.fractions[2] = 1.5; },
     "outside its cell"},
    {"FractionOffTheWitnessGrid", [](JobState& s) { s.witness.fractions[1] += 0x1p-50; },
     "off the witness grid"},
};

class ForgedClaim : public CheckpointTrust, public testing::WithParamInterface<Forgery> {};

TEST_P(ForgedClaim, NeverBecomesARow) {
    JobState forged = done_;
    GetParam().forge(forged);
    const std::string fault = CheckedResultOf(spec_, forged).fault;
    EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
}

INSTANTIATE_TEST_SUITE_P(Checks, ForgedClaim, testing::ValuesIn(kForgeries),
                         [](const testing::TestParamInfo<Forgery>& info) {
                             return info.param.name;
                         });

TEST_F(CheckpointTrust, TheTrueStatePassesTheChecks) {
    const CheckedResult checked = CheckedResultOf(spec_, done_);
    EXPECT_EQ(checked.fault, "");
    EXPECT_TRUE(checked.result.verified);
}

// A weaker witness with the claim at its own value passes every check a row
// can make without the cells; the verification, run again, refutes it.
TEST_F(CheckpointTrust, ReopenedVerificationRefutesAClaimBelowTheMaximum) {
    JobState forged = done_;
    Witness& w = forged.witness;
    w.fractions = {0.5, 0.5, 0.5};
    w.value =
        EnclosedValue(spec_.generator,
                      GradientsOf(spec_.generator, w.cell[0], w.cell[1], w.cell[2]), w.fractions);
    ASSERT_LT(w.value.upper, done_.witness.value.lower - 1e-3);
    forged.searchUpper = w.value.upper;
    ASSERT_EQ(CheckedResultOf(spec_, forged).fault, "");
    ReopenVerification(forged);
    RunControl control;
    control.threads = 2;
    ASSERT_TRUE(RunJob(spec_, forged, control));
    EXPECT_FALSE(forged.verified);
    EXPECT_EQ(VerifiedRow(forged), "");
}

}  // namespace
