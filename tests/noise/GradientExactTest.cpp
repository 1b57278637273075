// The gradient against the exact derivative of the cell's polynomial, on
// points where it is easy to get wrong: cell faces, negative coordinates
// (truncated splits, fade weights outside [0, 1]), the 1985 split below -4096
// and where its shifted coordinate is rounded, huge whole numbers, and
// slopes too small for a normal double.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "CaseNames.h"
#include "GradientTestSupport.h"
#include "NoiseTestSupport.h"

namespace {

using namespace GradientTest;

struct Point {
    const char* name;
    double x, y, z;
};

const Point kPoints[] = {
    {"DefaultPoint", 1.53431, 1.53431, 1.53431},
    {"RoundingHeavy", 0.023, 1.7, 2.3},
    {"FaceAlongX", 3, 0.5, 0.25},
    {"FacesAlongEveryAxis", 2, 7, 250},
    {"Negative", -0.5, -0.5, -0.5},
    {"NegativeFace", -3, 0.3, 0.6},
    {"NegativeBeyondOne", -1.5, 0.3, -0.75},
    {"BelowMinus4096", -4096.5, 0.3, 0.6},
    {"BelowMinus4096Everywhere", -5000.25, -4097.75, -6000.125},
    {"FaceBelowMinus4096", -4097, 0.5, 0.5},
    {"TinyFraction", 0x1p-40, 0.5, 3.25},
    // w + 4096 rounds to 4097 with a 64-bit significand before it is stored.
    {"ShiftRoundedAway", 1 + 0x1p-41 + 0x1p-52, 0.5, 0.5},
    {"HugeWholeNumbers", 0x1p52 + 1, 0.5, -0x1p53},
    // Near a corner whose gradient has no y component the slope along y is
    // about 30 y^2: subnormal here, and below the smallest double at a
    // subnormal coordinate, where the double holds 0.
    {"SubnormalSlope", 0, 0x1.0000000000001p-527, 0},
    {"SubnormalCoordinate", 0, 0x1p-1074, 0},
};

void PrintTo(const Point& p, std::ostream* out) {
    *out << p.name;
}

class GradientAgainstExactDerivative
    : public NoiseTest::StartSettings,
      public ::testing::WithParamInterface<std::tuple<Function, Point>> {};

TEST_P(GradientAgainstExactDerivative, WithinTheStatedBound) {
    NoiseTest::EnsureLatticeFilled();
    const auto& [function, p] = GetParam();
    EXPECT_TRUE(
        WithinErrorBound(GradientOf(function, p.x, p.y, p.z), Reference(function, p.x, p.y, p.z)));
}

INSTANTIATE_TEST_SUITE_P(Table, GradientAgainstExactDerivative,
                         ::testing::Combine(::testing::ValuesIn(kFunctions),
                                            ::testing::ValuesIn(kPoints)),
                         [](const auto& info) {
                             return Name(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The 1-D and 2-D variants: no slope along the axes they ignore.
class LatticeVariantGradient : public NoiseTest::StartSettings,
                               public ::testing::WithParamInterface<int> {};

TEST_P(LatticeVariantGradient, WithinTheStatedBoundAndFlatAlongIgnoredAxes) {
    NoiseTest::EnsureLatticeFilled();
    NoiseUnit::LatticeDimension = GetParam();
    for (const Point& p : {kPoints[0], kPoints[7], kPoints[9]}) {
        SCOPED_TRACE(p.name);
        const NoiseUnit::Gradient g = NoiseUnit::pPerlinGradient(p.x, p.y, p.z);
        EXPECT_TRUE(WithinErrorBound(g, ExactSlope::pPerlin(p.x, p.y, p.z)));
        EXPECT_NE(g.dx, 0.0);
        EXPECT_EQ(g.dz, 0.0);
        if (GetParam() == 2)
            EXPECT_NE(g.dy, 0.0);
        else
            EXPECT_EQ(g.dy, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Dimensions, LatticeVariantGradient, ::testing::Values(1, 2),
                         [](const auto& info) {
                             return "dimension" + CaseNames::Number(info.param);
                         });

}  // namespace
