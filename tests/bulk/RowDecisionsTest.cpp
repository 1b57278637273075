// Decisions made on the fast values equal those the exact values give, on
// every instruction set the processor offers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "BulkTesting.h"
#include "FloatFault.h"

namespace {

using namespace BulkTesting;
using NoiseBulk::RowExtremes;

struct RowCase {
    const char* name;
    Function function;
    std::int32_t version;
    Line line;
};

// Both versions, every axis, negative fixed coordinates and rows that cross
// zero, where the raw noises extrapolate and the normalized ones fold.
const RowCase kRows[] = {
    {"Perlin", Function::Perlin, kImproved, {0, 1.53431, 1.53431, Axis::X}},
    {"PerlinNegative", Function::Perlin, kImproved, {-0.5, 0, -0.5, Axis::Y}},
    {"pPerlin", Function::pPerlin, kImproved, {1.53431, -2.25, 0, Axis::Z}},
    {"pPerlinNegative", Function::pPerlin, kImproved, {0, -3.75, -0.2, Axis::X}},
    {"NoiseImproved", Function::Noise, kImproved, {-1.25, 0, 7.5, Axis::Y}},
    {"NoiseLattice", Function::Noise, kLattice, {-1.25, 4.5, 0, Axis::Z}},
    {"OctavesImproved", Function::OctaveNoise, kImproved, {0, -2.5, 3.25, Axis::X}},
    {"OctavesLattice", Function::OctaveNoise, kLattice, {0.75, 0, -9.5, Axis::Y}},
};

// A row from below zero across many cells, accumulated as the report does.
std::vector<double> RowParameters() {
    return Steps(-7.0, 0.01, 2500);
}

RowExtremes ExactExtremes(const RowCase& c, const std::vector<double>& t, RowExtremes e) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double v = Exact(c.function, c.version, c.line, t[i]);
        if (v < e.low) e = {v, i, e.high, e.highIndex};
        if (v > e.high) e = {e.low, e.lowIndex, v, i};
    }
    return e;
}

void ExpectSameExtremes(const RowExtremes& actual, const RowExtremes& expected) {
    EXPECT_EQ(actual.low, expected.low);
    EXPECT_EQ(actual.lowIndex, expected.lowIndex);
    EXPECT_EQ(actual.high, expected.high);
    EXPECT_EQ(actual.highIndex, expected.highIndex);
}

using RowDecisionsTest = OnEachInstructionSet;

TEST_P(RowDecisionsTest, RunsOnTheChosenInstructionSet) {
    EXPECT_EQ(NoiseBulk::InstructionSet(), hwy::TargetName(GetParam()));
}

TEST_P(RowDecisionsTest, ExtremesAreTheExactScansWithTheirFirstIndices) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::vector<double> t = RowParameters();
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.name);
        ExpectSameExtremes(NoiseBulk::ExtremesOfRow(c.function, c.version, c.line, t),
                           ExactExtremes(c, t, {kInfinity, 0, -kInfinity, 0}));
        // Continuing from the report's starting range, which a sample must
        // strictly pass to replace.
        const RowExtremes start{0.25, 7, 0.75, 7};
        ExpectSameExtremes(NoiseBulk::ExtremesOfRow(c.function, c.version, c.line, t, start),
                           ExactExtremes(c, t, start));
    }
}

TEST_P(RowDecisionsTest, TiedExtremesKeepTheFirstSample) {
    // The row runs twice, so every value, the lowest and highest included,
    // is met a second time.
    std::vector<double> t = Steps(0.5, 0.01, 700);
    const std::size_t once = t.size();
    t.insert(t.end(), t.begin(), t.end());
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.name);
        const RowExtremes e = NoiseBulk::ExtremesOfRow(c.function, c.version, c.line, t);
        EXPECT_LT(e.lowIndex, once);
        EXPECT_LT(e.highIndex, once);
        EXPECT_EQ(e.low, Exact(c.function, c.version, c.line, t[e.lowIndex]));
        EXPECT_EQ(e.high, Exact(c.function, c.version, c.line, t[e.highIndex]));
    }
}

TEST_P(RowDecisionsTest, BinsAreTheExactValuesBinsWhereValuesTouchBoundaries) {
    const std::vector<double> t = RowParameters();
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.name);
        std::vector<double> exact(t.size());
        NoiseBulk::ExactRow(c.function, c.version, c.line, t, exact);
        // Boundaries on sample values and one unit in the last place either
        // side of them: the fast value cannot decide those samples alone.
        std::vector<double> boundaries;
        for (std::size_t i = 0; i < exact.size(); i += 97) {
            boundaries.push_back(exact[i]);
            boundaries.push_back(std::nextafter(exact[i], -1e9));
            boundaries.push_back(std::nextafter(exact[i + 31], 1e9));
        }
        std::sort(boundaries.begin(), boundaries.end());
        std::vector<std::uint16_t> bins(t.size());
        std::vector<std::uint16_t> binsWithExtremes(t.size());
        NoiseBulk::BinRow(c.function, c.version, c.line, t, boundaries, bins);
        const RowExtremes extremes = NoiseBulk::BinRowWithExtremes(c.function, c.version, c.line, t,
                                                                   boundaries, binsWithExtremes);
        for (std::size_t i = 0; i < t.size(); ++i) {
            const auto expected = std::upper_bound(boundaries.begin(), boundaries.end(), exact[i]) -
                                  boundaries.begin();
            ASSERT_EQ(bins[i], expected) << "t = " << t[i] << ", value " << exact[i];
            ASSERT_EQ(binsWithExtremes[i], expected) << "t = " << t[i];
        }
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        ExpectSameExtremes(extremes, ExactExtremes(c, t, {kInfinity, 0, -kInfinity, 0}));
    }
}

TEST_P(RowDecisionsTest, PlaneThroughLatticePointsTakesTheExactColours) {
    // A grid of quarters through whole points, where both noises are exactly
    // 0.5, the boundary between colours 127 and 128 of a 256-colour map; a few
    // units in the last place off them the values lie on either side of it,
    // closer than the bound, where only the exact value can tell.
    std::vector<double> boundaries;
    for (int k = 1; k < 256; ++k) boundaries.push_back(k / 256.0);
    std::vector<double> t;
    for (int i = -8; i <= 8; ++i)
        for (const double off : {0.0, 0x1p-50, -0x1p-50, 0x1p-53, -0x1p-53, 0.125})
            t.push_back(i * 0.25 + off);
    std::vector<std::uint16_t> bins(t.size());
    for (const Function function : {Function::Noise, Function::OctaveNoise}) {
        for (const std::int32_t version : {kImproved, kLattice}) {
            SCOPED_TRACE(FunctionName(function) + " " + std::to_string(version));
            for (int row = -4; row <= 4; ++row) {
                const Line line{0, row * 0.5 + (row % 2 != 0 ? 0x1p-51 : 0.0), 3.0, Axis::X};
                NoiseBulk::BinRow(function, version, line, t, boundaries, bins);
                for (std::size_t i = 0; i < t.size(); ++i) {
                    const double exact = Exact(function, version, line, t[i]);
                    ASSERT_EQ(bins[i],
                              std::upper_bound(boundaries.begin(), boundaries.end(), exact) -
                                  boundaries.begin())
                        << "(" << t[i] << ", " << line.y << ") value " << exact;
                }
            }
        }
    }
}

TEST_P(RowDecisionsTest, TheFirstFaultingSampleOfTheRowRaisesItsFault) {
    // Along y with the 1-D lattice noise, y is ignored but still scaled by the
    // octave frequency: 1e308 overflows at the second octave.
    const Line line{0.5, 0, 0.5, Axis::Y};
    NoiseUnit::LatticeDimension = 1;
    const std::vector<double> overflowing{0.5, 1.5, 1e308, 2.5};
    std::vector<std::uint16_t> bins(overflowing.size());
    const double boundaries[] = {0.5};
    EXPECT_THROW(NoiseBulk::ExtremesOfRow(Function::OctaveNoise, kLattice, line, overflowing),
                 Platform::FloatOverflow);
    EXPECT_THROW(
        NoiseBulk::BinRow(Function::OctaveNoise, kLattice, line, overflowing, boundaries, bins),
        Platform::FloatOverflow);
    NoiseUnit::LatticeDimension = 3;

    // A coordinate without an integer part in the middle of a long row.
    std::vector<double> t = RowParameters();
    t[1500] = 1e300;
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(NoiseBulk::ExtremesOfRow(c.function, c.version, c.line, t),
                     Platform::InvalidOperation);
    }
}

INSTANTIATE_TEST_SUITE_P(InstructionSets, RowDecisionsTest,
                         ::testing::ValuesIn(hwy::SupportedAndGeneratedTargets()),
                         InstructionSetName);

}  // namespace
