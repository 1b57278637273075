// The improved noise of 2002: its building blocks, exact values on both sides
// of zero, the 256-cell period and the coordinates it cannot split.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "CaseNames.h"
#include "ImprovedNoise.h"
#include "NoiseTestSupport.h"
#include "NoiseUnit.h"

namespace {

using NoiseUnit::Grad2002;
using NoiseUnit::ImprovedPerm;
using NoiseUnit::Lerp;
using NoiseUnit::Perlin;
using NoiseUnit::QuinticEase;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(QuinticEase, RisesFromZeroToOneAndGoesNegativeBelowZero) {
    EXPECT_EQ(QuinticEase(0.0), 0.0);
    EXPECT_EQ(QuinticEase(0.25), 53.0 / 512);
    EXPECT_EQ(QuinticEase(0.5), 0.5);
    EXPECT_EQ(QuinticEase(1.0), 1.0);
    EXPECT_EQ(QuinticEase(-0.5), -2.375);
}

TEST(Lerp, ReturnsLoAtWeightZeroAndExtrapolatesOutside) {
    EXPECT_EQ(Lerp(0.25, 2.0, 6.0), 3.0);
    EXPECT_EQ(Lerp(0.0, 0.1, 1e300), 0.1);
    EXPECT_EQ(Lerp(1.0, 2.0, 6.0), 6.0);
    EXPECT_EQ(Lerp(-0.5, 2.0, 6.0), 0.0);
    EXPECT_EQ(Lerp(2.0, 2.0, 6.0), 10.0);
}

struct GradCase {
    std::int32_t h;
    double expected;  // with dx = 1, dy = 2, dz = 4, each term is visible
};

void PrintTo(const GradCase& c, std::ostream* out) {
    *out << "h=" << c.h;
}

class Grad2002Selection : public ::testing::TestWithParam<GradCase> {};

TEST_P(Grad2002Selection, PicksAndSignsTwoOfTheThreeCoordinates) {
    EXPECT_EQ(Grad2002(GetParam().h, 1.0, 2.0, 4.0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    AllSixteenAndHigherBits, Grad2002Selection,
    ::testing::Values(GradCase{0, 3}, GradCase{1, 1}, GradCase{2, -1}, GradCase{3, -3},
                      GradCase{4, 5}, GradCase{5, 3}, GradCase{6, -3}, GradCase{7, -5},
                      GradCase{8, 6}, GradCase{9, 2}, GradCase{10, -2}, GradCase{11, -6},
                      GradCase{12, 3}, GradCase{13, 2}, GradCase{14, 1}, GradCase{15, -6},
                      // Only the low four bits count: 28 acts as 12, 255 as 15.
                      GradCase{28, 3}, GradCase{255, -6}),
    [](const ::testing::TestParamInfo<GradCase>& info) {
        return "h" + CaseNames::Number(info.param.h);
    });

TEST(Grad2002, RoundsTheExtendedSumOnceToDouble) {
    // 1 + (2^-53 + 2^-105) is first held with a 64-bit significand as
    // 1 + 2^-53, a tie that then rounds to the even 1. Plain double addition
    // would round the exact sum up to 1 + 2^-52.
    EXPECT_EQ(Grad2002(0, 1.0, 0x1.0000000000001p-53, 0.0), 1.0);
}

TEST(ImprovedPerm, IsAPermutationOfTheByteValues) {
    std::array<int, 256> seen{};
    for (const auto entry : ImprovedPerm) ++seen[entry];
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int count) { return count == 1; }));
    EXPECT_EQ(ImprovedPerm[0], 151);
    EXPECT_EQ(ImprovedPerm[36], 0);
    EXPECT_EQ(ImprovedPerm[255], 180);
}

struct PointValue {
    double x, y, z;
    double expected;
};

void PrintTo(const PointValue& c, std::ostream* out) {
    *out << "(" << c.x << ", " << c.y << ", " << c.z << ")";
}

class PerlinExactValue : public ::testing::TestWithParam<PointValue> {};

TEST_P(PerlinExactValue, MatchesTheExactRationalResult) {
    const auto& c = GetParam();
    EXPECT_EQ(Perlin(c.x, c.y, c.z), c.expected);
}

INSTANTIATE_TEST_SUITE_P(WholeNumberedPointsGiveZero, PerlinExactValue,
                         ::testing::Values(PointValue{0, 0, 0, 0}, PointValue{3, 7, 250, 0},
                                           PointValue{-3, 0, 0, 0},
                                           PointValue{0x1p52, -0x1p60, 12345, 0},
                                           // The lowest 64-bit integer still has an integer part.
                                           PointValue{-0x1p63, 0, 0, 0}),
                         CaseNames::ByPoint());

INSTANTIATE_TEST_SUITE_P(NonNegativeCoordinates, PerlinExactValue,
                         ::testing::Values(PointValue{0.5, 0, 0, 0}, PointValue{0, 0.5, 0, -0.25},
                                           PointValue{0, 0, 0.5, 0.5},
                                           PointValue{0.5, 0.5, 0.5, -0.25},
                                           PointValue{0.25, 0, 0, 75.0 / 512},
                                           PointValue{1.5, 0, 0, 0.5}, PointValue{256.5, 0, 0, 0}),
                         CaseNames::ByPoint());

// Truncation, not floor: the fraction keeps the coordinate's sign and the
// fade weights leave [0, 1], so the value can go far beyond [-1, 1].
INSTANTIATE_TEST_SUITE_P(NegativeCoordinatesTruncateTowardZero, PerlinExactValue,
                         ::testing::Values(PointValue{-0.25, 0, 0, -15.0 / 512},
                                           PointValue{-0.5, 0, 0, 1.875},
                                           PointValue{-0.75, 0, 0, 4935.0 / 512},
                                           PointValue{-1.5, 0, 0, 5.25},
                                           PointValue{-0.5, -0.5, -0.5, -47319.0 / 256}),
                         CaseNames::ByPoint());

struct SameCellPair {
    std::array<double, 3> shifted;
    std::array<double, 3> reference;
};

void PrintTo(const SameCellPair& c, std::ostream* out) {
    *out << "(" << c.shifted[0] << ", " << c.shifted[1] << ", " << c.shifted[2] << ")";
}

class PerlinCellWrap : public ::testing::TestWithParam<SameCellPair> {};

TEST_P(PerlinCellWrap, CellIndexIsTheLowEightBitsOfTheIntegerPart) {
    const auto& [a, b] = GetParam();
    EXPECT_EQ(Perlin(a[0], a[1], a[2]), Perlin(b[0], b[1], b[2]));
}

INSTANTIATE_TEST_SUITE_P(
    PeriodOf256AndHugeCoordinates, PerlinCellWrap,
    ::testing::Values(SameCellPair{{256.5, 0.3, 0.6}, {0.5, 0.3, 0.6}},
                      SameCellPair{{0.3, 256.75, 0.6}, {0.3, 0.75, 0.6}},
                      SameCellPair{{0.3, 0.6, 512.125}, {0.3, 0.6, 0.125}},
                      SameCellPair{{-256.25, 0.3, 0.6}, {-0.25, 0.3, 0.6}},
                      // From 2^52 on every double is whole: fraction 0, cell
                      // from the low bits (two's complement when negative).
                      SameCellPair{{0x1p52 + 1, 0.5, 0.25}, {1, 0.5, 0.25}},
                      SameCellPair{{-(0x1p52 + 1), 0.5, 0.25}, {255, 0.5, 0.25}},
                      SameCellPair{{0.5, 0x1p62 + 0x1p11, 0.25}, {0.5, 0, 0.25}}),
    [](const ::testing::TestParamInfo<SameCellPair>& info) {
        const auto& shifted = info.param.shifted;
        return CaseNames::Point(shifted[0], shifted[1], shifted[2]);
    });

TEST(Perlin, NeighbouringCellsGiveDifferentValues) {
    // Guards the wrap cases above against a Perlin that ignores the cell.
    EXPECT_NE(Perlin(1, 0.5, 0.25), Perlin(2, 0.5, 0.25));
}

class PerlinWithoutIntegerPart : public ::testing::TestWithParam<std::array<double, 3>> {};

TEST_P(PerlinWithoutIntegerPart, IsAnInvalidOperation) {
    const auto& p = GetParam();
    NoiseTest::ExpectInvalidOperation([&] { Perlin(p[0], p[1], p[2]); });
}

INSTANTIATE_TEST_SUITE_P(TooLargeInfiniteOrNaN, PerlinWithoutIntegerPart,
                         ::testing::Values(std::array{0x1p63, 0.0, 0.0},
                                           std::array{-0x1.0000000000001p63, 0.0, 0.0},
                                           std::array{0.0, kInfinity, 0.0},
                                           std::array{0.0, 0.0, -kInfinity},
                                           std::array{kNaN, 0.0, 0.0}, std::array{0.0, 0.0, kNaN}),
                         CaseNames::ByPoint());

TEST(Perlin, CarriesIntermediatesWithA64BitSignificand) {
    // Computed independently with exact rationals, rounding each operation
    // to 64 bits and each stored value to 53. Plain double arithmetic gives
    // -0x1.05f64fef8ec18p-4 here, ten units in the last place away.
    EXPECT_EQ(Perlin(0.023, 1.7, 2.3), -0x1.05f64fef8ec22p-4);
}

}  // namespace
