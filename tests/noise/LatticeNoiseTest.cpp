// The lattice noise of 1985: the fixed random sequence, the tables it fills on
// the first call, and the values of the three variants.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "CaseNames.h"
#include "LatticeNoise.h"
#include "NoiseTestSupport.h"
#include "NoiseUnit.h"

namespace {

using namespace NoiseUnit;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The generator's state after 1,792 steps from 0 (and after no other count
// near it), computed apart from this code.
constexpr std::uint32_t kStateAfterFill = 0xd6275900;

// The window's default point.
constexpr double kDefaultCoordinate = 1.53431;

// Starts every test from the unit's state at program start.
class FreshLattice : public ::testing::Test {
  protected:
    // Clearing the tables is not enough: the generator has to go back to state 0 too, because the
    // fill gives the expected entries only from that start.
    void SetUp() override { NoiseTest::ResetLatticeToStart(); }
    // The reset also matters to whatever runs next. FirstDrawsOfRange512 leaves the generator
    // three steps on, and a later fill starting there would not give the tables that the
    // FilledLattice tests expect.
    void TearDown() override { NoiseTest::ResetLatticeToStart(); }
};

// Each draw advances the state, so the order of the lines counts. The same draws open the filled
// gradient tables as (draw - 256) / 256: 0 gives LatticeGrad1[0] = -1, while 16 and 440 give the
// -240 / 256 and 184 / 256 that are normalized into LatticeGrad2[0].
TEST_F(FreshLattice, FirstDrawsOfRange512) {
    EXPECT_EQ(RandomDraw(512), 0u);
    EXPECT_EQ(RandomDraw(512), 16u);
    EXPECT_EQ(RandomDraw(512), 440u);
}

TEST_F(FreshLattice, FirstCallFillsTheTablesWithExactly1792Draws) {
    // Shows that the reset took hold, so the 55 below can come only from the call in between.
    EXPECT_EQ(LatticePerm[0], 0);
    pPerlin(0.5, 0.5, 0.5);
    EXPECT_EQ(LatticeNeedInit, 0);
    EXPECT_EQ(RandomState, kStateAfterFill);
    EXPECT_EQ(LatticePerm[0], 55);
}

TEST_F(FreshLattice, LaterCallsNeitherDrawNorRefill) {
    pPerlin(0.5, 0.5, 0.5);
    // Copies, not references: a reference would follow a refill and compare equal to itself.
    const auto perm = LatticePerm;
    const auto grad3 = LatticeGrad3;
    pPerlin(1.5, 2.5, 3.5);
    EXPECT_EQ(RandomState, kStateAfterFill);
    EXPECT_EQ(LatticePerm, perm);
    EXPECT_EQ(LatticeGrad3, grad3);
}

// The fill comes before the coordinates are split, and 1e19 fails in the split because it lies
// beyond 2^63, about 9.22e18. The flag is already down by then, so a later call finds complete
// tables and does not draw again from an advanced state.
TEST_F(FreshLattice, FailingFirstCallLeavesTheTablesFilled) {
    NoiseTest::ExpectInvalidOperation([] { pPerlin(1e19, 0.0, 0.0); });
    EXPECT_EQ(LatticeNeedInit, 0);
    EXPECT_EQ(RandomState, kStateAfterFill);
    EXPECT_EQ(LatticePerm[0], 55);
    EXPECT_EQ(LatticeGrad1[1], -93.0 / 256);
}

// pPerlin3 reads the tables as they stand, here all zeros, and leaves the flag up. A caller that
// goes to it directly must have had pPerlin fill the tables first.
TEST_F(FreshLattice, VariantsDoNotFillTheTables) {
    pPerlin3(0.5, 0.5, 0.5);
    EXPECT_EQ(LatticeNeedInit, 1);
    EXPECT_EQ(RandomState, 0u);
}

// The tables once filled, shared by the tests that only read them.
class FilledLattice : public ::testing::Test {
  protected:
    void SetUp() override { NoiseTest::EnsureLatticeFilled(); }
    // The tables stay for the next test, but SetUp does not set the dimension, so a test that
    // changes it relies on this line to put it back.
    void TearDown() override { LatticeDimension = 3; }
};

TEST_F(FilledLattice, PermutationEntries) {
    const std::array<std::int32_t, 16> first = {55,  240, 93,  123, 126, 68,  84, 106,
                                                155, 47,  117, 24,  214, 125, 96, 211};
    EXPECT_TRUE(std::equal(first.begin(), first.end(), LatticePerm.begin()));
    const std::array<std::int32_t, 8> last = {157, 66, 63, 162, 216, 238, 64, 142};
    EXPECT_TRUE(std::equal(last.begin(), last.end(), LatticePerm.begin() + 248));

    // The two ends checked above would not reveal a duplicate in the middle, so every value from 0
    // to 255 is counted and must occur once. seen.at throws on an entry outside that range, where
    // plain indexing would write past the array.
    std::array<int, 256> seen{};
    for (int i = 0; i < 256; ++i) ++seen.at(LatticePerm[i]);
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int count) { return count == 1; }));
}

// The copy runs two entries past a full second round. Entry 512 repeats 256, which in turn repeats
// 0, and 513 leads back to 1 in the same way.
TEST_F(FilledLattice, EveryTableRepeatsItsFirst258Entries) {
    for (int k = 0; k < 258; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(LatticePerm[256 + k], LatticePerm[k]);
        EXPECT_EQ(LatticeGrad1[256 + k], LatticeGrad1[k]);
        EXPECT_EQ(LatticeGrad2[256 + k], LatticeGrad2[k]);
        EXPECT_EQ(LatticeGrad3[256 + k], LatticeGrad3[k]);
    }
    EXPECT_EQ(LatticePerm[512], 55);
    EXPECT_EQ(LatticePerm[513], 240);
}

TEST_F(FilledLattice, GradientsAtBothEndsOfTheFill) {
    EXPECT_EQ(LatticeGrad1[0], -1.0);
    EXPECT_EQ(LatticeGrad1[1], -93.0 / 256);
    EXPECT_EQ(LatticeGrad1[255], -92.0 / 256);

    // (-240, 184) / 256 and (-153, -117, 87) / 256, then (-113, 186) / 256 and
    // (-84, 54, 78) / 256, each normalized; the bits were computed apart.
    using Pair = std::array<double, 2>;
    using Triple = std::array<double, 3>;
    EXPECT_EQ(LatticeGrad2[0], (Pair{-0x1.965392af4aed0p-1, 0x1.378456dbb9717p-1}));
    EXPECT_EQ(LatticeGrad3[0],
              (Triple{-0x1.72a745d9974a2p-1, -0x1.1b70db0fce0b8p-1, 0x1.a5870424a2040p-2}));
    EXPECT_EQ(LatticeGrad2[255], (Pair{-0x1.09d6ee5fd04c0p-1, 0x1.b5939f05ec61fp-1}));
    EXPECT_EQ(LatticeGrad3[255],
              (Triple{-0x1.536a25aa52de5p-1, 0x1.b463e748b3b02p-2, 0x1.3b2bb542baa9ep-1}));
    // The same values in readable form: 240 / sqrt(240^2 + 184^2) = 240 / 302.4 = 0.794.
    EXPECT_NEAR(LatticeGrad2[0][0], -0.794, 5e-4);
    EXPECT_NEAR(LatticeGrad3[255][2], 0.616, 5e-4);
}

// Each component is rounded on its own, so the length can miss 1 by a few units in the last place,
// and exact equality would be too strict here.
TEST_F(FilledLattice, EveryGradientVectorHasUnitLength) {
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        const auto& g2 = LatticeGrad2[i];
        const auto& g3 = LatticeGrad3[i];
        EXPECT_NEAR(std::hypot(g2[0], g2[1]), 1.0, 1e-15);
        EXPECT_NEAR(std::sqrt(g3[0] * g3[0] + g3[1] * g3[1] + g3[2] * g3[2]), 1.0, 1e-15);
    }
}

// The lengths are whole, 5 and 7, so the division alone decides the bits. Multiplying by a
// reciprocal can differ: in plain doubles 3 * (1.0 / 5) is 0.6000000000000001.
TEST(Normalize, DividesEachComponentByTheStoredLength) {
    double a = 3.0, b = -4.0;
    NoiseUnit::Normalize2(a, b);
    EXPECT_EQ(a, 0.6);
    EXPECT_EQ(b, -0.8);
    double c = 2.0, d = 3.0, e = 6.0;
    NoiseUnit::Normalize3(c, d, e);
    EXPECT_EQ(c, 2.0 / 7);
    EXPECT_EQ(d, 3.0 / 7);
    EXPECT_EQ(e, 6.0 / 7);
}

TEST(LatticeSetup, SplitsAboveAndBelowMinus4096) {
    const LatticeSplit inside = LatticeSetup(0.25);
    EXPECT_EQ(inside.b0, 0);  // 4096.25 truncates to 4096, whose low byte is 0
    EXPECT_EQ(inside.b1, 1);
    EXPECT_EQ(inside.r0, 0.25);
    EXPECT_EQ(inside.r1, -0.75);
    const LatticeSplit wrapped = LatticeSetup(-4096.0 - 1.5);  // t = -1.5 truncates to -1
    // The cell is the low byte, so -1 becomes 255 and its neighbour wraps round to 0. The fraction
    // is t minus its truncated value, -1.5 + 1 = -0.5, and r1 is one less.
    EXPECT_EQ(wrapped.b0, 255);
    EXPECT_EQ(wrapped.b1, 0);
    EXPECT_EQ(wrapped.r0, -0.5);
    EXPECT_EQ(wrapped.r1, -1.5);
}

TEST(LatticeSetup, ShiftsWithA64BitSignificand) {
    // 4097 + 2^-41 + 2^-52 is first held as 4097 + 2^-41, a tie that rounds
    // to the even 4097; plain double addition would give 4097 + 2^-40.
    const LatticeSplit split = LatticeSetup(0x1.0000000000801p0);
    EXPECT_EQ(split.b0, 1);
    // With plain double addition 2^-40 would be left here.
    EXPECT_EQ(split.r0, 0.0);
    EXPECT_EQ(split.r1, -1.0);
}

TEST(CubicEase, IsThreeSquaredMinusTwoCubed) {
    EXPECT_EQ(CubicEase(0.0), 0.0);
    EXPECT_EQ(CubicEase(0.5), 0.5);
    EXPECT_EQ(CubicEase(1.0), 1.0);
    // The argument is not clamped to 0..1. A negative fraction, which the split yields below
    // -4096, gives 3 * 0.25 + 2 * 0.125 = 1.
    EXPECT_EQ(CubicEase(-0.5), 1.0);
}

struct LatticePoint {
    double x, y, z;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside the
// type.
void PrintTo(const LatticePoint& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

class LatticeWholePoint : public FilledLattice,
                          public ::testing::WithParamInterface<LatticePoint> {};

// At a whole coordinate the fraction and its ease value are both 0, which leaves the near corner's
// gradient times a zero offset. This holds below -4096 as well: -5000 + 4096 = -904 truncates
// without a remainder.
TEST_P(LatticeWholePoint, EveryVariantIsZero) {
    const auto& p = GetParam();
    EXPECT_EQ(pPerlin1(p.x), 0.0);
    EXPECT_EQ(pPerlin2(p.x, p.y), 0.0);
    EXPECT_EQ(pPerlin3(p.x, p.y, p.z), 0.0);
}

INSTANTIATE_TEST_SUITE_P(IntegerCoordinates, LatticeWholePoint,
                         ::testing::Values(LatticePoint{0, 0, 0}, LatticePoint{3, 7, 250},
                                           LatticePoint{-3, -100, 9000},
                                           LatticePoint{-5000, 1, -4097}),
                         CaseNames::ByPoint());

TEST_F(FilledLattice, ValuesAtHalfIntegers) {
    EXPECT_EQ(pPerlin1(0.5), 41.0 / 128);
    EXPECT_EQ(pPerlin2(0.5, 0.5), 0x1.5fd642d3fd34fp-2);
    EXPECT_NEAR(pPerlin2(0.5, 0.5), 0.344, 5e-4);
    EXPECT_EQ(pPerlin3(0.5, 0.5, 0.5), 0x1.517567888a45cp-2);
    EXPECT_NEAR(pPerlin3(0.5, 0.5, 0.5), 0.330, 5e-4);
}

TEST_F(FilledLattice, ValueAtTheDefaultPoint) {
    const double d = kDefaultCoordinate;
    EXPECT_EQ(pPerlin3(d, d, d), 0x1.0c9b3ea20e908p-3);
    EXPECT_NEAR(pPerlin3(d, d, d), 0.131, 5e-4);
}

// The two results differ by one unit in the last place, 2^-54, so a tolerance would hide a change
// of intermediate precision.
TEST_F(FilledLattice, CarriesIntermediatesWithA64BitSignificand) {
    // Computed apart with exact rationals and explicit roundings; plain
    // double arithmetic gives -0x1.13bf11bad89f8p-2 here.
    EXPECT_EQ(pPerlin3(12.34, 56.78, 90.12), -0x1.13bf11bad89f9p-2);
}

// Only the low byte of the shifted coordinate picks the cell: 256.5 + 4096 = 4352.5, and 4352 = 17
// * 256 has low byte 0, just as 4096 has. -255.5 gives 3840.5, with 3840 = 15 * 256. Halves are
// exact in binary, so the fractions agree bit for bit.
TEST_F(FilledLattice, RepeatsEvery256UnitsAlongEachAxis) {
    const double origin = pPerlin3(0.5, 0.5, 0.5);
    EXPECT_EQ(pPerlin3(256.5, 0.5, 0.5), origin);
    EXPECT_EQ(pPerlin3(0.5, 256.5, 0.5), origin);
    EXPECT_EQ(pPerlin3(0.5, 0.5, 256.5), origin);
    EXPECT_EQ(pPerlin3(-255.5, 0.5, 0.5), origin);
    EXPECT_NE(pPerlin3(1.5, 0.5, 0.5), origin);
}

// The added 4096 keeps t positive for coordinates above -4096, where truncation equals rounding
// down: -0.5 becomes 4095.5, cell 255 with fraction 0.5. Past that limit the fraction turns
// negative.
TEST_F(FilledLattice, BelowMinus4096TheSplitTruncatesTowardZero) {
    // t = -0.5: cells 0 and 1, fractions -0.5 and -1.5, ease value 1.
    EXPECT_EQ(pPerlin1(-4096.5), 21.0 / 32);
}

struct DimensionCase {
    std::int32_t dimension;
    int variant;  // 1, 2 or 3
};

void PrintTo(const DimensionCase& c, std::ostream* out) {
    *out << "dimension " << c.dimension;
}

class LatticeDimensionSelection : public FilledLattice,
                                  public ::testing::WithParamInterface<DimensionCase> {};

// The expected value comes straight from the variant, which works because SetUp has filled the
// tables. Two pairs of y and z make a chance match with the wrong variant unlikely.
TEST_P(LatticeDimensionSelection, PicksTheVariant) {
    LatticeDimension = GetParam().dimension;
    for (const auto& [y, z] : {std::pair{0.6, 0.9}, std::pair{0.1, 0.2}}) {
        const double x = 0.3;
        const double expected = GetParam().variant == 1   ? pPerlin1(x)
                                : GetParam().variant == 2 ? pPerlin2(x, y)
                                                          : pPerlin3(x, y, z);
        EXPECT_EQ(pPerlin(x, y, z), expected);
    }
}

// Any dimension other than 2 or 3 in this list acts as 1, including 0 and negative numbers.
INSTANTIATE_TEST_SUITE_P(OneTwoThreeAndOthers, LatticeDimensionSelection,
                         ::testing::Values(DimensionCase{1, 1}, DimensionCase{0, 1},
                                           DimensionCase{4, 1}, DimensionCase{-3, 1},
                                           DimensionCase{2, 2}, DimensionCase{3, 3}),
                         [](const ::testing::TestParamInfo<DimensionCase>& info) {
                             return "dimension_" + CaseNames::Number(info.param.dimension);
                         });

class LatticeWithoutIntegerPart : public FilledLattice,
                                  public ::testing::WithParamInterface<std::array<double, 3>> {};

// Needs dimension 3: with fewer dimensions the last coordinate is never split, and the cases with
// a bad z would not fault.
TEST_P(LatticeWithoutIntegerPart, IsAnInvalidOperation) {
    const auto& p = GetParam();
    NoiseTest::ExpectInvalidOperation([&] { pPerlin(p[0], p[1], p[2]); });
}

INSTANTIATE_TEST_SUITE_P(TooLargeInfiniteOrNaN, LatticeWithoutIntegerPart,
                         ::testing::Values(std::array{1e19, 0.0, 0.0}, std::array{0.0, -1e19, 0.0},
                                           std::array{0.0, 0.0, 1e19},
                                           std::array{kInfinity, 0.0, 0.0},
                                           std::array{0.0, 0.0, -kInfinity},
                                           std::array{0.0, kNaN, 0.0}),
                         CaseNames::ByPoint());

}  // namespace
