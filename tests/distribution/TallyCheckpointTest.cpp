// The sampling tool's checkpoint gives back what was saved, and refuses a
// file that is not one.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "TallyCheckpoint.h"

namespace {

using namespace Distribution;

// Saves two differently shaped states under separate names, loads them and compares them field by
// field, then tries a path with no file and a file with another header.
std::string TemporaryPath(const char* name) {
    return testing::TempDir() + name;
}

TEST(TallyCheckpoint, ResumesWithTheSavedPassesAndTallies) {
    SamplingStates saved;
    // The low edge and width are exact in binary, so the loaded values can be compared with ==
    // rather than a tolerance.
    saved.emplace("Perlin", SamplingProgress{3, Replicates(EqualBins{-1.0625, 0x1p-4, 34}, 2)});
    saved.emplace("noise1985", SamplingProgress{1, Replicates(EqualBins{0.0, 0x1p-3, 9}, 3)});
    // Needs more than 32 bits, so a count narrowed on the way would not compare equal.
    saved.at("Perlin").samples.tallies[1][5] = 123456789012345ULL;
    saved.at("noise1985").samples.tallies[2].back() = 7;
    const std::string path = TemporaryPath("checkpoint");
    SaveTallies(path, saved);
    const SamplingStates loaded = LoadTallies(path);
    ASSERT_EQ(loaded.size(), 2u);
    for (const auto& [name, progress] : saved) {
        const SamplingProgress& back = loaded.at(name);
        EXPECT_EQ(back.passes, progress.passes) << name;
        EXPECT_EQ(back.samples.bins.low, progress.samples.bins.low) << name;
        EXPECT_EQ(back.samples.bins.width, progress.samples.bins.width) << name;
        EXPECT_EQ(back.samples.bins.count, progress.samples.bins.count) << name;
        EXPECT_EQ(back.samples.tallies, progress.samples.tallies) << name;
    }
    std::remove(path.c_str());
}

TEST(TallyCheckpoint, MissingFileIsAFreshStartAndAForeignFileAnError) {
    EXPECT_TRUE(LoadTallies(TemporaryPath("no-such-checkpoint")).empty());
    const std::string path = TemporaryPath("foreign");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // LoadTallies reads it.
    std::ofstream(path) << "extremes checkpoint 1\n";
    EXPECT_THROW(LoadTallies(path), std::runtime_error);
    std::remove(path.c_str());
}

}  // namespace
