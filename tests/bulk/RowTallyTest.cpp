// A row's tally equals the count of the exact values' slots, including where
// values lie on or a unit in the last place beside an edge.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BulkTesting.h"
#include "RowTally.h"

namespace {

using namespace BulkTesting;
using NoiseBulk::EqualBins;

struct TallyRowCase {
    const char* name;
    Function function;
    std::int32_t version;
    Line line;
};

const TallyRowCase kRows[] = {
    {"Perlin", Function::Perlin, kImproved, {0, 1.53431, 1.53431, Axis::X}},
    {"pPerlin", Function::pPerlin, kImproved, {1.53431, -2.25, 0, Axis::Z}},
    {"NoiseImproved", Function::Noise, kImproved, {-1.25, 0, 7.5, Axis::Y}},
    {"OctavesLattice", Function::OctaveNoise, kLattice, {0.75, 0, -9.5, Axis::Y}},
};

std::vector<std::uint64_t> BruteForce(const std::vector<double>& exact, const EqualBins& bins) {
    std::vector<std::uint64_t> tally(bins.Slots(), 0);
    for (const double v : exact) {
        std::size_t slot = 0;
        while (slot <= bins.count && v >= bins.Edge(slot)) ++slot;
        ++tally[slot];
    }
    return tally;
}

TEST(EqualBins, EdgesBelongToTheBinTheyOpen) {
    const EqualBins bins{-1.0, 0x1p-2, 8};
    EXPECT_EQ(bins.SlotOf(-1.0), 1u);
    EXPECT_EQ(bins.SlotOf(std::nextafter(-1.0, -2.0)), 0u);
    EXPECT_EQ(bins.SlotOf(0.0), 5u);
    EXPECT_EQ(bins.SlotOf(-0x1p-60), 4u);
    EXPECT_EQ(bins.SlotOf(std::nextafter(1.0, 0.0)), 8u);
    EXPECT_EQ(bins.SlotOf(1.0), 9u);
    EXPECT_EQ(bins.SlotOf(NAN), 0u);
}

using RowTallyTest = OnEachInstructionSet;

TEST_P(RowTallyTest, TallyIsTheBruteForceCountOfTheExactValues) {
    const std::vector<double> t = Steps(-7.0, 0.01, 2500);
    for (const TallyRowCase& c : kRows) {
        SCOPED_TRACE(c.name);
        std::vector<double> exact(t.size());
        NoiseBulk::ExactRow(c.function, c.version, c.line, t, exact);
        // Coarse bins, and bins a few units in the last place wide around a
        // sample's value, where the fast bound straddles edges.
        const double fine = 0x1p-50;
        const std::vector<EqualBins> layouts = {
            {-1.25, 0x1p-8, 640}, {std::floor(exact[1234] / fine) * fine - 8 * fine, fine, 16}};
        for (const EqualBins& bins : layouts) {
            std::vector<std::uint64_t> tally(bins.Slots(), 0);
            NoiseBulk::TallyRow(c.function, c.version, c.line, t, bins, tally);
            EXPECT_EQ(tally, BruteForce(exact, bins));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InstructionSets, RowTallyTest,
                         ::testing::ValuesIn(hwy::SupportedAndGeneratedTargets()),
                         InstructionSetName);

}  // namespace
