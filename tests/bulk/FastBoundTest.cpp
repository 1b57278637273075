// The fast values against the exact ones: within their bound on a large
// fixed-seed sample, and no bound at all (the exact path) where the inputs
// leave the covered domain.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "BulkTesting.h"
#include "FastRow.h"

namespace {

using namespace BulkTesting;

struct FunctionCase {
    Function function;
    std::int32_t version;
};

const FunctionCase kFunctions[] = {
    {Function::Perlin, kImproved},      {Function::pPerlin, kImproved},
    {Function::Noise, kImproved},       {Function::Noise, kLattice},
    {Function::OctaveNoise, kImproved}, {Function::OctaveNoise, kLattice},
};

class FastBoundTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { NoiseBulk::Prepare(); }
};

// A coordinate from one of three kinds: anywhere in a wide range of cells of
// either sign, close to zero (where the lattice shift rounds differently in
// plain double), or just off a cell edge (tiny and nearly whole fractions).
double RandomCoordinate(std::mt19937_64& random) {
    std::uniform_real_distribution<double> wide(-3000.0, 3000.0);
    std::uniform_real_distribution<double> small(-4.5, 4.5);
    std::uniform_int_distribution<int> cell(-300, 300);
    std::uniform_int_distribution<int> ulps(-40, 40);
    switch (random() % 3) {
        case 0:
            return wide(random);
        case 1:
            return small(random);
        default: {
            const double edge = cell(random);
            return edge + ulps(random) * std::ldexp(1.0, -44);
        }
    }
}

TEST_F(FastBoundTest, ExactValueLiesWithinTheBoundOnAFixedSeedSample) {
    std::mt19937_64 random(20260611);
    constexpr int kRowsPerFunction = 500;
    constexpr int kRowLength = 1024;
    std::vector<double> t(kRowLength), fast(kRowLength), bound(kRowLength), exact(kRowLength);
    for (const FunctionCase& f : kFunctions) {
        SCOPED_TRACE(FunctionName(f.function) + " " + std::to_string(f.version));
        const int rows =
            f.function == Function::OctaveNoise ? kRowsPerFunction / 4 : kRowsPerFunction;
        for (int row = 0; row < rows; ++row) {
            const Line line{RandomCoordinate(random), RandomCoordinate(random),
                            RandomCoordinate(random), static_cast<Axis>(random() % 3)};
            for (double& v : t) v = RandomCoordinate(random);
            NoiseBulk::FastRow(f.function, f.version, line, t, fast, bound);
            NoiseBulk::ExactRow(f.function, f.version, line, t, exact);
            for (int i = 0; i < kRowLength; ++i) {
                if (!std::isfinite(bound[i])) {
                    // Only the lattice noise leaves samples to the exact path
                    // here, and only near zero, where plain double may round
                    // the shifted coordinate otherwise.
                    const bool lattice = f.function == Function::pPerlin || f.version == kLattice;
                    const double nearest =
                        std::min({std::fabs(line.axis == Axis::X ? t[i] : line.x),
                                  std::fabs(line.axis == Axis::Y ? t[i] : line.y),
                                  std::fabs(line.axis == Axis::Z ? t[i] : line.z)});
                    ASSERT_TRUE(lattice && nearest < 4) << "t = " << t[i];
                    continue;
                }
                ASSERT_LE(std::fabs(fast[i] - exact[i]), bound[i])
                    << "t = " << t[i] << " on (" << line.x << ", " << line.y << ", " << line.z
                    << ") axis " << static_cast<int>(line.axis);
            }
        }
    }
}

// Restores the settings a case below changes.
class UncoveredInputTest : public FastBoundTest {
  protected:
    void TearDown() override {
        NoiseUnit::LatticeDimension = 3;
        NoiseUnit::NoiseRangeLow = 0.0;
        NoiseUnit::NoiseRangeHigh = 1.0;
    }

    static bool Bounded(Function function, std::int32_t version, const Line& line, double t) {
        const double ts[] = {t};
        double fast[1], bound[1];
        NoiseBulk::FastRow(function, version, line, ts, fast, bound);
        return std::isfinite(bound[0]);
    }
};

TEST_F(UncoveredInputTest, CoordinatesThatCouldFaultOrOutgrowTheBoundGoExact) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const FunctionCase& f : kFunctions) {
        SCOPED_TRACE(FunctionName(f.function) + " " + std::to_string(f.version));
        for (const double t : {nan, inf, -inf, 1e300, -1e19, 0x1p40, -0x1p40}) {
            EXPECT_FALSE(Bounded(f.function, f.version, {0.5, 0.5, 0.5, Axis::X}, t)) << t;
            EXPECT_FALSE(Bounded(f.function, f.version, {t, 0.5, 0.5, Axis::Z}, 0.5)) << t;
        }
        EXPECT_TRUE(Bounded(f.function, f.version, {0.5, -0.5, 0.5, Axis::Y}, 0.5));
    }
}

TEST_F(UncoveredInputTest, SettingsOtherThanTheProgramsGoExact) {
    const Line line{0.5, 0.5, 0.5, Axis::X};
    NoiseUnit::LatticeDimension = 2;
    EXPECT_FALSE(Bounded(Function::pPerlin, kImproved, line, 0.25));
    EXPECT_FALSE(Bounded(Function::Noise, kLattice, line, 0.25));
    EXPECT_TRUE(Bounded(Function::Noise, kImproved, line, 0.25));
    NoiseUnit::LatticeDimension = 3;
    NoiseUnit::NoiseRangeLow = 0.25;
    EXPECT_FALSE(Bounded(Function::Noise, kImproved, line, 0.25));
    EXPECT_FALSE(Bounded(Function::OctaveNoise, kLattice, line, 0.25));
    EXPECT_TRUE(Bounded(Function::Perlin, kImproved, line, 0.25));
}

}  // namespace
