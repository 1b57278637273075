// Where the noise functions are not differentiable: the side a face takes,
// the fold of the improved noise at 0, the clamp of noise; and the faults,
// which are the value's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "ExtendedGradients.h"
#include "GradientTestSupport.h"
#include "NoiseTestSupport.h"

namespace {

using namespace GradientTest;
using NoiseUnit::Gradient;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A step far below the cells' size and far above the values' rounding.
constexpr double kStep = 0x1p-30;

// Values near the point and gradients agree to this, relative to their size.
bool NearlyEqual(double a, double b, double size) {
    return std::fabs(a - b) <= 1e-6 * (1 + std::fabs(a) + std::fabs(b) + size);
}

struct FaceCase {
    const char* name;
    Function function;
    double x;       // on a face along x; y and z are fixed
    double toward;  // +1: the split's cell lies above the face, -1: below
};

void PrintTo(const FaceCase& c, std::ostream* out) {
    *out << c.name;
}

class GradientOnAFace : public NoiseTest::StartSettings,
                        public ::testing::WithParamInterface<FaceCase> {};

TEST_P(GradientOnAFace, IsTheOneSidedDerivativeOfTheSplitsCell) {
    NoiseTest::EnsureLatticeFilled();
    const FaceCase& c = GetParam();
    constexpr double y = 0.3, z = 0.6;
    const double at = Value(c.function, c.x, y, z);
    const double beside = Value(c.function, c.x + c.toward * kStep, y, z);
    const double oneSided = (beside - at) / (c.toward * kStep);
    EXPECT_PRED3(NearlyEqual, GradientOf(c.function, c.x, y, z).dx, oneSided, at);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, GradientOnAFace,
    ::testing::Values(FaceCase{"PerlinAtThree", Function::Perlin, 3, +1},
                      // Truncation: -1 and -3 end the cells (-2, -1] and (-4, -3],
                      // and the value jumps there.
                      FaceCase{"PerlinAtMinusOne", Function::Perlin, -1, -1},
                      FaceCase{"PerlinAtMinusThree", Function::Perlin, -3, -1},
                      FaceCase{"pPerlinAtThree", Function::pPerlin, 3, +1},
                      FaceCase{"pPerlinAtMinusThree", Function::pPerlin, -3, +1},
                      FaceCase{"pPerlinAtMinus4097", Function::pPerlin, -4097, -1},
                      FaceCase{"noise1985AtMinus4098", Function::Noise1985, -4098, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GradientOnAFace, JumpMakesTheOtherSideDisagree) {
    // Guards the face cases above: at -1 the value from above is another
    // cell's, far from the value at the face.
    EXPECT_GT(std::fabs(NoiseUnit::Perlin(-1 + kStep, 0.3, 0.6) - NoiseUnit::Perlin(-1, 0.3, 0.6)),
              0.1);
}

class ImprovedFold : public NoiseTest::StartSettings {};

TEST_F(ImprovedFold, NegativeCoordinatesTurnTheirComponentsSign) {
    const Gradient folded = NoiseUnit::noiseGradientOf(kImproved, -1.25, 0.75, -2.5);
    const Gradient plain = NoiseUnit::noiseGradientOf(kImproved, 1.25, 0.75, 2.5);
    EXPECT_EQ(folded.dx, -plain.dx);
    EXPECT_EQ(folded.dy, plain.dy);
    EXPECT_EQ(folded.dz, -plain.dz);
}

TEST_F(ImprovedFold, AtZeroTakesTheSideOfThePositiveCoordinates) {
    constexpr double y = 0.3, z = 0.6;
    const Gradient positive = NoiseUnit::noiseGradientOf(kImproved, 0.0, y, z);
    const Gradient negative = NoiseUnit::noiseGradientOf(kImproved, -0.0, y, z);
    EXPECT_EQ(negative.dx, positive.dx);
    ASSERT_NE(positive.dx, 0.0);  // so that the side matters
    const double at = NoiseUnit::noiseOf(kImproved, 0.0, y, z);
    const double fromAbove = (NoiseUnit::noiseOf(kImproved, kStep, y, z) - at) / kStep;
    EXPECT_PRED3(NearlyEqual, positive.dx, fromAbove, at);
}

// The clamp of noise, with the window moved onto the value at a point: the
// stretched value is then exactly 0 or 1 (the edge), or just beyond.
struct ClampCase {
    const char* name;
    std::int32_t version;
    bool lowBound;  // the window's low end at the value, else its high end
    bool beyond;    // one double past the value, so that the clamp acts
};

void PrintTo(const ClampCase& c, std::ostream* out) {
    *out << c.name;
}

class GradientAtTheClamp : public NoiseTest::StartSettings,
                           public ::testing::WithParamInterface<ClampCase> {};

TEST_P(GradientAtTheClamp, ZeroInsideTheClampedRegionUnclampedOnItsEdge) {
    NoiseTest::EnsureLatticeFilled();
    const ClampCase& c = GetParam();
    constexpr double x = 1.53431, y = 0.75, z = 2.25;
    const double mapped = NoiseUnit::noiseOf(c.version, x, y, z);
    const double bound = c.beyond ? std::nextafter(mapped, c.lowBound ? 1.0 : 0.0) : mapped;
    (c.lowBound ? NoiseUnit::NoiseRangeLow : NoiseUnit::NoiseRangeHigh) = bound;

    EXPECT_EQ(NoiseUnit::noiseOf(c.version, x, y, z), c.lowBound ? 0.0 : 1.0);
    const Gradient g = NoiseUnit::noiseGradientOf(c.version, x, y, z);
    if (c.beyond) {
        EXPECT_EQ(g.dx, 0.0);
        EXPECT_EQ(g.dy, 0.0);
        EXPECT_EQ(g.dz, 0.0);
    } else {
        EXPECT_NE(g.dx, 0.0);
        EXPECT_TRUE(WithinErrorBound(g, ExactSlope::Noise(c.version, x, y, z)));
    }
}

INSTANTIATE_TEST_SUITE_P(EdgesAndBeyond, GradientAtTheClamp,
                         ::testing::Values(ClampCase{"Improved_LowEdge", kImproved, true, false},
                                           ClampCase{"Improved_BelowLow", kImproved, true, true},
                                           ClampCase{"Improved_HighEdge", kImproved, false, false},
                                           ClampCase{"Improved_AboveHigh", kImproved, false, true},
                                           ClampCase{"Lattice_LowEdge", kLattice, true, false},
                                           ClampCase{"Lattice_AboveHigh", kLattice, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The clamp is decided on the cell's extended value unless it lies within
// 2^-24 of an end of the window; that needs it within far less of the stored
// value, also where the 1985 split below -4096 extrapolates the most
// (fractions near -1, ease weights near 5).
TEST(GradientAtTheClamp, CellValueLiesCloseToTheStoredValue) {
    NoiseTest::EnsureLatticeFilled();
    std::mt19937_64 random(2002);
    std::uniform_real_distribution<double> positive(0, 300);
    std::uniform_real_distribution<double> anywhere(-6000, 300);
    std::uniform_int_distribution<int> cell(4097, 6000);
    double worst = 0;
    for (int i = 0; i < 2000; ++i) {
        const double x = positive(random), y = positive(random), z = positive(random);
        worst =
            std::max(worst, std::fabs(static_cast<double>(NoiseUnit::PerlinCell(x, y, z).value) -
                                      NoiseUnit::Perlin(x, y, z)));
        double w[3] = {anywhere(random), anywhere(random), anywhere(random)};
        if (i % 2)
            for (double& c : w) c = -cell(random) - 0.999;
        worst = std::max(
            worst, std::fabs(static_cast<double>(NoiseUnit::pPerlinCell(w[0], w[1], w[2]).value) -
                             NoiseUnit::pPerlin(w[0], w[1], w[2])));
    }
    EXPECT_LT(worst, 0x1p-30);
}

// The fault a value or a gradient raises, or none.
template <typename Evaluation>
std::optional<std::string> FaultOf(Evaluation&& evaluate) {
    try {
        evaluate();
    } catch (const Platform::Fault& fault) {
        return fault.message();
    }
    return std::nullopt;
}

struct FaultCase {
    const char* name;
    Function function;
    double x, y, z;
    std::string_view expected;  // the value's fault, empty for none
    std::int32_t dimension = 3;
    double low = 0.0;  // the window's low end before the call
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class GradientFaults : public NoiseTest::StartSettings,
                       public ::testing::WithParamInterface<FaultCase> {};

TEST_P(GradientFaults, AreTheValuesFaults) {
    NoiseTest::EnsureLatticeFilled();
    const FaultCase& c = GetParam();
    const auto settle = [&] {
        NoiseUnit::LatticeDimension = c.dimension;
        NoiseUnit::NoiseRangeLow = c.low;
        NoiseUnit::NoiseRangeHigh = 1.0;
    };
    settle();
    const auto value = FaultOf([&] { Value(c.function, c.x, c.y, c.z); });
    settle();
    const auto gradient = FaultOf([&] { GradientOf(c.function, c.x, c.y, c.z); });
    EXPECT_EQ(value.value_or(""), c.expected);
    EXPECT_EQ(gradient, value);
}

constexpr std::string_view kInvalid = Platform::kInvalidOperationMessage;
constexpr std::string_view kOverflow = Platform::kOverflowMessage;

INSTANTIATE_TEST_SUITE_P(
    Table, GradientFaults,
    ::testing::Values(
        FaultCase{"Perlin_NaN", Function::Perlin, kNaN, 0, 0, kInvalid},
        FaultCase{"Perlin_Infinite", Function::Perlin, 0, kInfinity, 0, kInvalid},
        FaultCase{"Perlin_TwoTo63", Function::Perlin, 0, 0, 0x1p63, kInvalid},
        FaultCase{"Perlin_MinusTwoTo63", Function::Perlin, -0x1p63, 0.5, 0, ""},
        FaultCase{"pPerlin_1e19", Function::pPerlin, 1e19, 0.5, 0.5, kInvalid},
        FaultCase{"pPerlin_1D_IgnoresNaN", Function::pPerlin, 0.5, kNaN, kNaN, "", 1},
        FaultCase{"pPerlin_2D_IgnoresZ", Function::pPerlin, 0.5, 0.5, kInfinity, "", 2},
        FaultCase{"pPerlin_2D_SplitsY", Function::pPerlin, 0.5, -kInfinity, 0.5, kInvalid, 2},
        FaultCase{"noise2002_NaNFolded", Function::Noise2002, 0.5, kNaN, 0.5, kInvalid},
        FaultCase{"noise2002_WindowNaN", Function::Noise2002, 0.5, 0.5, 0.5, kInvalid, 3, kNaN},
        FaultCase{"noise1985_Minus1e19", Function::Noise1985, 0.5, 0.5, -1e19, kInvalid},
        FaultCase{"opnoise2002_TwoTo59", Function::Octaves2002, 0x1p59, 0.5, 0.5, kInvalid},
        FaultCase{"opnoise2002_TwoTo58", Function::Octaves2002, 0x1p58, 0.5, 0.5, ""},
        FaultCase{"opnoise1985_1D_ScaledBeyondDoubles", Function::Octaves1985, 0.5, 1e308, 0.5,
                  kOverflow, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GradientFaults, PersistenceNaNIsTheValuesFault) {
    const auto value = FaultOf([] { NoiseUnit::opnoiseOf(kImproved, 5, kNaN, 0.5, 0.5, 0.5); });
    const auto gradient =
        FaultOf([] { NoiseUnit::opnoiseGradientOf(kImproved, 5, kNaN, 0.5, 0.5, 0.5); });
    ASSERT_TRUE(value);
    EXPECT_EQ(gradient, value);
}

}  // namespace
