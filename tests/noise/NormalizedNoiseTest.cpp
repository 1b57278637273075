// The normalized front and the octave sum: version choice, the window repair,
// the clamps of octaves and persistence, and the faults they pass on.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "CaseNames.h"
#include "NoiseTestSupport.h"
#include "NoiseUnit.h"

namespace {

using namespace NoiseUnit;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// noise(0.25, 0, 0) under version 2002: (1 + 75/512) / 2.
constexpr double kNoiseQuarter = 587.0 / 1024;

using NoiseSettings = NoiseTest::StartSettings;

// The raw noise is 0 at whole coordinates, and (0 + 1) / 2 = 0.5. Scaling by an octave's frequency
// keeps them whole, so the weighted mean of the five octaves is 0.5 too.
TEST_F(NoiseSettings, WholeNumberedPointsGiveOneHalfInBothVersions) {
    for (const std::int32_t version : {2002, 1985}) {
        NoiseVersion = version;
        EXPECT_EQ(noise(0, 0, 0), 0.5);
        EXPECT_EQ(noise(3, -7, 250), 0.5);
        EXPECT_EQ(opnoise(5, 0.5, 0, 0, 0), 0.5);
    }
}

struct NoiseCase {
    double x, y, z;
    double expected;
};

void PrintTo(const NoiseCase& c, std::ostream* out) {
    *out << "(" << c.x << ", " << c.y << ", " << c.z << ")";
}

std::string VersionName(const ::testing::TestParamInfo<std::int32_t>& info) {
    return "version_" + CaseNames::Number(info.param);
}

class Noise2002 : public NoiseSettings, public ::testing::WithParamInterface<NoiseCase> {};

// The expected values are (Perlin + 1) / 2 under the full window 0..1, so 0.375 stands for a raw
// -0.25 and 0.75 for a raw 0.5. Without the folding of signs, x = -0.5 would map to (1.875 + 1) /
// 2 = 1.4375, outside the window.
TEST_P(Noise2002, MapsTheImprovedNoiseOfTheAbsoluteCoordinates) {
    const auto& c = GetParam();
    EXPECT_EQ(noise(c.x, c.y, c.z), c.expected);
}

INSTANTIATE_TEST_SUITE_P(ExactValues, Noise2002,
                         ::testing::Values(NoiseCase{0.25, 0, 0, kNoiseQuarter},
                                           NoiseCase{0, 0.5, 0, 0.375}, NoiseCase{0, 0, 0.5, 0.75},
                                           NoiseCase{0.5, 0, 0, 0.5},
                                           // Perlin(-0.5, 0, 0) is 1.875, but noise folds the sign.
                                           NoiseCase{-0.5, 0, 0, 0.5},
                                           NoiseCase{-0.25, 0, 0, kNoiseQuarter},
                                           NoiseCase{0, -0.5, -0.0, 0.375}),
                         CaseNames::ByPoint());

class NoiseOtherVersion : public NoiseSettings,
                          public ::testing::WithParamInterface<std::int32_t> {};

// 2002 is the one value that selects the improved noise; the neighbours 2001 and 2003 and the
// negative -2002 show that the match is exact.
TEST_P(NoiseOtherVersion, MapsTheLatticeNoiseOfTheUnchangedCoordinates) {
    NoiseVersion = GetParam();
    // (pPerlin + 1) / 2, the bits computed apart from this code.
    EXPECT_EQ(noise(0.5, 0.5, 0.5), 0x1.545d59e222917p-1);
    // Differs from the value at 0.5, so the sign reaches the lattice noise and is not folded as
    // under version 2002.
    EXPECT_EQ(noise(-0.5, 0.5, 0.5), 0x1.0f8fce9265437p-1);
}

INSTANTIATE_TEST_SUITE_P(AnythingBut2002, NoiseOtherVersion,
                         ::testing::Values(1985, 0, 2001, 2003, -2002), VersionName);

// Going there and back shows that neither the version nor an earlier result is kept between calls
// at the same point.
TEST_F(NoiseSettings, VersionIsReadAfreshOnEveryCall) {
    EXPECT_EQ(noise(0.25, 0, 0), kNoiseQuarter);
    NoiseVersion = 1985;
    EXPECT_NE(noise(0.25, 0, 0), kNoiseQuarter);
    NoiseVersion = 2002;
    EXPECT_EQ(noise(0.25, 0, 0), kNoiseQuarter);
}

struct WindowCase {
    double low, high;
    double repairedLow, repairedHigh;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.low << " with " << c.high;
}

class WindowRepair : public NoiseSettings, public ::testing::WithParamInterface<WindowCase> {};

// The repair is written back to the process-wide bounds, not applied to a copy. A negative low
// bound is raised to 0 and a usable high bound is kept, so -0.5 with 0.6 becomes 0 with 0.6.
// Reversed or empty windows, such as 0.7 with 0.2 or 0.5 with 0.5, become 0 with 1.
TEST_P(WindowRepair, RestoresTheWindowAndKeepsTheRepair) {
    const auto& c = GetParam();
    NoiseRangeLow = c.low;
    NoiseRangeHigh = c.high;
    // Called for its effect on the bounds; the result does not matter.
    noise(0.25, 0, 0);
    EXPECT_EQ(NoiseRangeLow, c.repairedLow);
    EXPECT_EQ(NoiseRangeHigh, c.repairedHigh);
}

INSTANTIATE_TEST_SUITE_P(OutOfOrderOrOutside, WindowRepair,
                         ::testing::Values(WindowCase{-0.5, 0.6, 0, 0.6},
                                           WindowCase{0.7, 0.2, 0, 1}, WindowCase{1.5, 2, 0, 1},
                                           WindowCase{0.5, 0.5, 0, 1}, WindowCase{-3, -2, 0, 1},
                                           WindowCase{0.25, 0.75, 0.25, 0.75},
                                           WindowCase{0, 1, 0, 1}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique, so the numbers go through
                             // CaseNames.
                             return CaseNames::Join({"low", CaseNames::Number(info.param.low),
                                                     "high", CaseNames::Number(info.param.high)});
                         });

// The mapped 587 / 1024 is measured from the low bound and divided by the width: (587 / 1024 -
// 0.25) / 0.5 = 331 / 512.
TEST_F(NoiseSettings, StretchesTheWindowOntoTheUnitRange) {
    NoiseRangeLow = 0.25;
    NoiseRangeHigh = 0.75;
    EXPECT_EQ(noise(0.25, 0, 0), 331.0 / 512);
}

// Stretching gives (0.75 - 0.6) / 0.1 = 1.5 and (0.375 - 0.6) / 0.1 = -2.25 before the clamp.
TEST_F(NoiseSettings, MappedValuesOutsideTheWindowClampToZeroOrOne) {
    NoiseRangeLow = 0.6;
    NoiseRangeHigh = 0.7;
    EXPECT_EQ(noise(0, 0, 0.5), 1.0);  // mapped 0.75
    EXPECT_EQ(noise(0, 0.5, 0), 0.0);  // mapped 0.375
}

// The comparison with NaN faults before anything is stored, so both bounds keep what the test gave
// them.
TEST_F(NoiseSettings, NaNLowBoundIsAnInvalidOperation) {
    NoiseRangeLow = kNaN;
    NoiseTest::ExpectInvalidOperation([] { noise(0.25, 0, 0); });
    EXPECT_TRUE(std::isnan(NoiseRangeLow));
    EXPECT_EQ(NoiseRangeHigh, 1.0);
}

// The low bound is handled first and is already 0 when the comparison with the NaN high bound
// faults. Nothing is rolled back.
TEST_F(NoiseSettings, RepairAlreadyMadeStaysWhenALaterComparisonFails) {
    NoiseRangeLow = -0.5;
    NoiseRangeHigh = kNaN;
    NoiseTest::ExpectInvalidOperation([] { noise(0.25, 0, 0); });
    EXPECT_EQ(NoiseRangeLow, 0.0);
    EXPECT_TRUE(std::isnan(NoiseRangeHigh));
}

// The window is repaired before the generator runs, so a coordinate that cannot be split still
// leaves 0 with 1 behind.
TEST_F(NoiseSettings, RepairStaysWhenTheGeneratorFails) {
    NoiseRangeLow = 0.7;
    NoiseRangeHigh = 0.2;
    NoiseTest::ExpectInvalidOperation([] { noise(1e19, 0, 0); });
    EXPECT_EQ(NoiseRangeLow, 0.0);
    EXPECT_EQ(NoiseRangeHigh, 1.0);
}

class NoiseCoordinateFault : public NoiseSettings,
                             public ::testing::WithParamInterface<std::int32_t> {};

// One bad coordinate at a time, on different axes. Version 1985 reaches y and z only because the
// fixture sets the dimension to 3. Folding the sign does not rescue -1e19, as 1e19 is beyond 2^63
// as well.
TEST_P(NoiseCoordinateFault, NaNOrHugeCoordinateIsAnInvalidOperation) {
    NoiseVersion = GetParam();
    NoiseTest::ExpectInvalidOperation([] { noise(kNaN, 0, 0); });
    NoiseTest::ExpectInvalidOperation([] { noise(0, 0, kNaN); });
    NoiseTest::ExpectInvalidOperation([] { noise(0, -1e19, 0); });
}

INSTANTIATE_TEST_SUITE_P(BothVersions, NoiseCoordinateFault, ::testing::Values(2002, 1985),
                         VersionName);

struct OctaveCase {
    std::int32_t octaves;
    std::int32_t actsAs;
};

void PrintTo(const OctaveCase& c, std::ostream* out) {
    *out << c.octaves << " octaves";
}

class OctaveClamp : public NoiseSettings, public ::testing::WithParamInterface<OctaveCase> {};

// The point has no whole coordinate, where all octaves would give 0.5 and hide their number. A
// 33rd octave at persistence 0.5 would weigh only 2^-32, about 2.3e-10, so the comparison must be
// exact.
TEST_P(OctaveClamp, CountsOutsideOneTo32AreClamped) {
    const double x = 0.3, y = 0.2, z = 0.1;
    EXPECT_EQ(opnoise(GetParam().octaves, 0.5, x, y, z), opnoise(GetParam().actsAs, 0.5, x, y, z));
}

INSTANTIATE_TEST_SUITE_P(BelowOneAndAbove32, OctaveClamp,
                         ::testing::Values(OctaveCase{0, 1}, OctaveCase{-7, 1},
                                           OctaveCase{std::numeric_limits<std::int32_t>::min(), 1},
                                           OctaveCase{33, 32}, OctaveCase{1000, 32}),
                         [](const ::testing::TestParamInfo<OctaveCase>& info) {
                             return CaseNames::Number(info.param.octaves) + "_octaves";
                         });

TEST_F(NoiseSettings, OneOctaveIsPlainNoise) {
    EXPECT_EQ(opnoise(1, 0.5, 0.3, 0.2, 0.1), noise(0.3, 0.2, 0.1));
    EXPECT_NE(opnoise(2, 0.5, 0.3, 0.2, 0.1), noise(0.3, 0.2, 0.1));
}

struct PersistenceCase {
    std::int32_t octaves;
    double persistence;
    double expected;
};

void PrintTo(const PersistenceCase& c, std::ostream* out) {
    *out << c.octaves << " octaves, persistence " << c.persistence;
}

class OctaveSum : public NoiseSettings, public ::testing::WithParamInterface<PersistenceCase> {};

// The sum is divided by the total weight. With two octaves at persistence 0.5 that is (587 / 1024
// + 0.5 * 0.5) / 1.5 = 281 / 512; at persistence 1 it is (587 / 1024 + 0.5) / 2 = 1099 / 2048.
TEST_P(OctaveSum, WeightedMeanOfTheOctavesAtAQuarter) {
    const auto& c = GetParam();
    EXPECT_EQ(opnoise(c.octaves, c.persistence, 0.25, 0, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PersistenceClampedToZeroOne, OctaveSum,
    ::testing::Values(
        // noise(0.25, 0, 0) and noise(0.5, 0, 0) = 1/2, weighted 1 and 1/2.
        PersistenceCase{2, 0.5, 281.0 / 512},
        // Persistence 0 or below: the first octave alone.
        PersistenceCase{3, 0.0, kNoiseQuarter}, PersistenceCase{3, -2.0, kNoiseQuarter},
        PersistenceCase{3, -0.0, kNoiseQuarter},
        // Above 1 acts as 1: the plain mean, about 0.537.
        PersistenceCase{2, 1.0, 1099.0 / 2048}, PersistenceCase{2, 3.0, 1099.0 / 2048}),
    [](const ::testing::TestParamInfo<PersistenceCase>& info) {
        return CaseNames::Join({CaseNames::Number(info.param.octaves), "octaves", "persistence",
                                CaseNames::Number(info.param.persistence)});
    });

// A NaN does not slip through the clamp to 0..1 but ends in the fault.
TEST_F(NoiseSettings, NaNPersistenceIsAnInvalidOperation) {
    NoiseTest::ExpectInvalidOperation([] { opnoise(5, kNaN, 0.25, 0, 0); });
}

TEST_F(NoiseSettings, FiveOctavesFailFrom2To59WhereNoiseStillSucceeds) {
    // The fifth octave multiplies by 16: 2^59 becomes 2^63.
    EXPECT_EQ(noise(0x1p59, 0, 0), 0.5);
    // The fifth octave fails although the first four succeed, so a fault can come after part of
    // the sum is done.
    NoiseTest::ExpectInvalidOperation([] { opnoise(5, 0.5, 0x1p59, 0, 0); });
    // The sign is folded before the split: -2^59 also arrives as 2^63, while -2^63 itself would
    // still fit a signed 64-bit integer.
    NoiseTest::ExpectInvalidOperation([] { opnoise(5, 0.5, 0, 0, -0x1p59); });
    // The largest double below 2^59 stays just under 2^63 after scaling, and four octaves multiply
    // by no more than 8, which gives 2^62.
    EXPECT_EQ(opnoise(5, 0.5, 0x1.fffffffffffffp58, 0, 0), 0.5);
    EXPECT_EQ(opnoise(4, 0.5, 0x1p59, 0, 0), 0.5);
}

TEST_F(NoiseSettings, ExplicitVersionMatchesTheSelectorWithoutTouchingIt) {
    const double points[][3] = {{0.25, 0, 0}, {-1.3, 2.7, 0.45}, {1.53431, 1.53431, 1.53431}};
    for (const std::int32_t version : {2002, 1985, 0}) {
        for (const auto& p : points) {
            NoiseVersion = version;
            const double plain = noise(p[0], p[1], p[2]);
            const double octaves = opnoise(5, 0.5, p[0], p[1], p[2]);
            // Swaps 2002 and 1985, so a noiseOf that read the selector would use the other
            // generator. For version 0 it gives 3987, which selects the lattice noise too; there
            // the useful check is that the selector stays unchanged.
            NoiseVersion = 2002 + 1985 - version;
            EXPECT_EQ(noiseOf(version, p[0], p[1], p[2]), plain);
            EXPECT_EQ(opnoiseOf(version, 5, 0.5, p[0], p[1], p[2]), octaves);
            EXPECT_EQ(NoiseVersion, 2002 + 1985 - version);
        }
    }
    // The explicit form passes the generator's fault on just as noise does.
    NoiseTest::ExpectInvalidOperation([] { noiseOf(1985, 1e19, 0, 0); });
}

}  // namespace
