// The sampling tool's checkpoint gives back what was saved, refuses a file
// that is not one, and refuses, record by record and without reading out of
// bounds, every record that does not match what its function's passes give.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "TallyCheckpoint.h"

namespace {

using namespace Distribution;

// Of this process's own: test runs of other builds may share the folder.
std::string TemporaryPath(const std::string& name) {
    return testing::TempDir() + name + "-" + std::to_string(::getpid());
}

// Two small functions: each pass adds 10 points to every replicate.
const TallyLayouts kLayouts = {
    {"Perlin", {EqualBins{-1.0625, 0x1p-4, 34}, 2, 10}},
    {"noise1985", {EqualBins{0.0, 0x1p-3, 9}, 3, 10}},
};

// States that agree with kLayouts, the sound starting point the mismatch cases then damage in one
// way each. In every replicate the tallies must add up to passes times points per pass, or loading
// would refuse the record for a reason other than the one under test.
SamplingStates SavedStates() {
    SamplingStates saved;
    for (const auto& [name, layout] : kLayouts)
        saved.emplace(name, SamplingProgress{0, Replicates(layout.bins, layout.replicates)});
    // Perlin: three passes, noise1985: one, spread over the bins.
    saved.at("Perlin").passes = 3;
    // 13 + 17 = 30, three passes of 10 points, in each of the two replicates.
    for (auto& tally : saved.at("Perlin").samples.tallies) tally[0] = 13, tally[5] = 17;
    saved.at("noise1985").passes = 1;
    // 3 + 7 = 10 for the single pass; using the last bin as well shows that a tally is read to its
    // end.
    for (auto& tally : saved.at("noise1985").samples.tallies) tally[2] = 3, tally.back() = 7;
    return saved;
}

TEST(TallyCheckpoint, ResumesWithTheSavedPassesAndTallies) {
    const SamplingStates saved = SavedStates();
    const std::string path = TemporaryPath("checkpoint");
    SaveTallies(path, saved);
    std::vector<std::string> refused;
    const SamplingStates loaded = LoadTallies(path, kLayouts, &refused);
    // A bad record is reported through this list rather than thrown, so the list has to be checked
    // as well as the states.
    EXPECT_TRUE(refused.empty());
    // Fatal on failure, because at() below would throw for a function that was not loaded.
    ASSERT_EQ(loaded.size(), 2u);
    for (const auto& [name, progress] : saved) {
        const SamplingProgress& back = loaded.at(name);
        EXPECT_EQ(back.passes, progress.passes) << name;
        // Exact equality is meant: the low edge and width are doubles that must come back bit for
        // bit, not merely close.
        EXPECT_EQ(back.samples.bins.low, progress.samples.bins.low) << name;
        EXPECT_EQ(back.samples.bins.width, progress.samples.bins.width) << name;
        EXPECT_EQ(back.samples.bins.count, progress.samples.bins.count) << name;
        EXPECT_EQ(back.samples.tallies, progress.samples.tallies) << name;
    }
    std::remove(path.c_str());
}

TEST(TallyCheckpoint, MissingFileIsAFreshStartAndAForeignFileAnError) {
    EXPECT_TRUE(LoadTallies(TemporaryPath("no-such-checkpoint"), kLayouts).empty());
    const std::string path = TemporaryPath("foreign");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the load reads it.
    std::ofstream(path) << "extremes checkpoint 1\n";
    EXPECT_THROW(LoadTallies(path, kLayouts), std::runtime_error);
    std::ofstream(path) << "distribution checkpoint 1\n";  // the format before checksums
    EXPECT_THROW(LoadTallies(path, kLayouts), std::runtime_error);
    std::remove(path.c_str());
}

// One way to spoil a checkpoint and what loading must then give. Each case sets one of the two
// functions and leaves the other null.
struct Mismatch {
    std::string name;
    // Changes the states before they are saved (their checksums then hold)
    // or the saved file's bytes.
    std::function<void(SamplingStates&)> changeStates;
    // Runs after the checksums were written, so an edit inside a record leaves its checksum stale,
    // while a record copied whole keeps a valid one.
    std::function<void(std::string&)> changeFile;
    std::vector<std::string> kept;  // the functions still loaded
    std::string reason;
};

const Mismatch kMismatches[] = {
    {"OtherBinCount",
     [](SamplingStates& s) {
         // emplace leaves an existing key untouched, so the sound entry has to go first.
         s.erase("Perlin");
         // 999 bins against the 34 of the layout, with the replicates unchanged. The case expects
         // one refusal and nothing kept: a record of the wrong shape also costs the records after
         // it.
         s.emplace("Perlin", SamplingProgress{0, Replicates(EqualBins{-1.0625, 0x1p-4, 999}, 2)});
     },
     nullptr,
     {},
     "not the bins and replicates"},
    {"OtherBinWidth",
     [](SamplingStates& s) { s.at("noise1985").samples.bins.width = 0x1p-2; },
     nullptr,
     {"Perlin"},
     "not the bins and replicates"},
    {"OtherReplicates",
     [](SamplingStates& s) {
         s.erase("noise1985");
         s.emplace("noise1985", SamplingProgress{0, Replicates(EqualBins{0.0, 0x1p-3, 9}, 16)});
     },
     nullptr,
     {"Perlin"},
     "not the bins and replicates"},
    {"UnknownFunction",
     [](SamplingStates& s) {
         // The shape is that of noise1985, so only the name is at odds with kLayouts.
         s.emplace("Noise", SamplingProgress{0, Replicates(EqualBins{0.0, 0x1p-3, 9}, 3)});
     },
     nullptr,
     {},
     "not the bins and replicates"},
    {"MorePassesThanCounted",
     [](SamplingStates& s) { s.at("Perlin").passes = 4; },
     nullptr,
     {"noise1985"},
     "fewer points than its passes"},
    {"MoreCountedThanPasses",
     [](SamplingStates& s) { s.at("noise1985").samples.tallies[1][0] = 1; },
     nullptr,
     {"Perlin"},
     "more points than its passes"},
    {"CountsThatOverflow",
     [](SamplingStates& s) {
         // The wrapped sum, (2^64 - 1) + 31 = 30, is just what three passes give, so comparing the
         // wrapped total alone would accept this record.
         auto& tally = s.at("Perlin").samples.tallies[0];
         tally[0] = ~std::uint64_t(0);
         tally[5] = 31;  // adds up to 30 modulo 2^64
     },
     nullptr,
     {"noise1985"},
     "more points than its passes"},
    {"FlippedBitInATally",
     nullptr,
     [](std::string& file) { file[file.size() - 40] ^= 4; },
     {"Perlin"},
     "checksum"},
    {"FlippedBitInAPassCount",
     nullptr,
     [](std::string& file) { file[file.find("Perlin 3") + 7] ^= 1; },
     {"noise1985"},
     "checksum"},
    {"RecordTwice",
     nullptr,
     [](std::string& file) { file += file.substr(file.find("noise1985 1 ")); },
     {"Perlin"},
     "a second record"},
    {"CutShort",
     nullptr,
     [](std::string& file) { file.resize(file.size() - 9); },
     {"Perlin"},
     "cut short"},
};

class TallyMismatch : public testing::TestWithParam<Mismatch> {};

TEST_P(TallyMismatch, IsRefusedNamingTheFileAndItsFunctionIsSampledAgain) {
    const Mismatch& m = GetParam();
    SamplingStates states = SavedStates();
    // Calling an empty std::function throws, hence the test here and before changeFile.
    if (m.changeStates) m.changeStates(states);
    // One file per case: ctest runs the cases at once.
    const std::string path = TemporaryPath("mismatched-checkpoint-" + m.name);
    SaveTallies(path, states);
    if (m.changeFile) {
        std::stringstream bytes;
        // Binary mode both ways, so that the bytes outside the intended change stay as saved.
        bytes << std::ifstream(path, std::ios::binary).rdbuf();
        std::string file = bytes.str();
        m.changeFile(file);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    }
    std::vector<std::string> refused;
    const SamplingStates loaded = LoadTallies(path, kLayouts, &refused);
    std::vector<std::string> kept;
    for (const auto& [name, progress] : loaded) kept.push_back(name);
    EXPECT_EQ(kept, m.kept);
    // Exactly one message, even where both functions are lost; fatal because refused[0] is read
    // next.
    ASSERT_EQ(refused.size(), 1u);
    // rfind from position 0 can match only at the start, so this asks whether the message begins
    // with the path.
    EXPECT_EQ(refused[0].rfind(path + ": record ", 0), 0u) << refused[0];
    EXPECT_NE(refused[0].find(m.reason), std::string::npos) << refused[0];
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Records, TallyMismatch, testing::ValuesIn(kMismatches),
                         [](const testing::TestParamInfo<Mismatch>& info) {
                             return info.param.name;
                         });

}  // namespace
