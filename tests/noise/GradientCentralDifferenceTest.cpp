// The gradient against central differences of the values, on random points
// of each function and version, near the origin and far out (below -4096
// too), wherever the two sides of the difference lie in one cell of every
// octave and no fold or clamp comes between them.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GradientTestSupport.h"
#include "NoiseTestSupport.h"

namespace {

using namespace GradientTest;

constexpr double kStep = 0x1p-24;
constexpr int kPoints = 200;
constexpr int kHighestFrequency = 16;  // of the fifth octave

bool IsOctaveSum(Function f) {
    return f == Function::Octaves2002 || f == Function::Octaves1985;
}

// Both sides of c in the same cell of every octave, under either split, and
// on the same side of 0 (the fold of the improved noise).
bool SmoothAround(double c, Function f) {
    const int highest = IsOctaveSum(f) ? kHighestFrequency : 1;
    for (int frequency = 1; frequency <= highest; frequency *= 2) {
        const double below = (c - kStep) * frequency;
        const double above = (c + kStep) * frequency;
        if (std::trunc(below) != std::trunc(above)) return false;
        if (std::trunc(below + 4096) != std::trunc(above + 4096)) return false;
        if ((below < 0) != (above < 0)) return false;
    }
    return true;
}

bool Clamped(double value, Function f) {
    return f != Function::Perlin && f != Function::pPerlin && (value == 0 || value == 1);
}

class GradientAgainstCentralDifferences : public NoiseTest::StartSettings,
                                          public ::testing::WithParamInterface<Function> {};

TEST_P(GradientAgainstCentralDifferences, AgreeOnRandomPoints) {
    NoiseTest::EnsureLatticeFilled();
    const Function f = GetParam();
    std::mt19937_64 random(20020985);
    std::uniform_real_distribution<double> near(-8, 8);
    std::uniform_real_distribution<double> far(-5000, 5000);
    int checked = 0;
    while (checked < kPoints) {
        auto& range = checked % 2 ? far : near;
        double p[3] = {range(random), range(random), range(random)};
        if (!SmoothAround(p[0], f) || !SmoothAround(p[1], f) || !SmoothAround(p[2], f)) continue;
        const NoiseUnit::Gradient g = GradientOf(f, p[0], p[1], p[2]);
        const double components[3] = {g.dx, g.dy, g.dz};
        bool clamped = false;
        double difference[3];
        for (int a = 0; a < 3; ++a) {
            double below[3] = {p[0], p[1], p[2]}, above[3] = {p[0], p[1], p[2]};
            below[a] -= kStep;
            above[a] += kStep;
            const double low = Value(f, below[0], below[1], below[2]);
            const double high = Value(f, above[0], above[1], above[2]);
            clamped = clamped || Clamped(low, f) || Clamped(high, f);
            difference[a] = (high - low) / (2 * kStep);
        }
        if (clamped) continue;
        const double size = std::fabs(Value(f, p[0], p[1], p[2]));
        for (int a = 0; a < 3; ++a)
            ASSERT_NEAR(components[a], difference[a], 1e-6 * (1 + size + std::fabs(difference[a])))
                << "component "
                << "xyz"[a] << " at (" << p[0] << ", " << p[1] << ", " << p[2] << ")";
        ++checked;
    }
}

INSTANTIATE_TEST_SUITE_P(EachFunction, GradientAgainstCentralDifferences,
                         ::testing::ValuesIn(kFunctions),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
