// The power spectrum: a pure cosine puts its power in its own frequency,
// Parseval's identity holds for a plane of noise, and a set cancel flag stops
// the computation.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ApproximateRow.h"
#include "PowerSpectrum.h"
#include "SpectrumPlan.h"

namespace {

using namespace Spectrum;

struct CosineCase {
    const char* name;
    int rows, columns;
    int cyclesX, cyclesY;  // whole cycles across the plane
};

class CosinePlane : public testing::TestWithParam<CosineCase> {};

TEST_P(CosinePlane, PowerLiesInTheCosinesFrequency) {
    const CosineCase& c = GetParam();
    const double spacing = 0.5, amplitude = 0.3;
    SampleGrid grid{c.rows, c.columns, spacing, {}};
    for (int row = 0; row < c.rows; ++row)
        for (int column = 0; column < c.columns; ++column)
            grid.values.push_back(0.5 +
                                  amplitude * std::cos(2 * std::numbers::pi *
                                                       (double(c.cyclesX) * column / c.columns +
                                                        double(c.cyclesY) * row / c.rows)));
    const PowerSpectrum s = *ComputeSpectrum(grid, Window::None, 2);
    // A cosine of amplitude a has mean square a^2 / 2, split evenly between
    // its frequency and the mirror image.
    const double expected = amplitude * amplitude / 4;
    EXPECT_NEAR(s.At(c.cyclesY, c.cyclesX), expected, 1e-6);
    EXPECT_NEAR(s.At(-c.cyclesY, -c.cyclesX), expected, 1e-6);
    EXPECT_NEAR(s.Total(), 2 * expected, 1e-6);
    EXPECT_DOUBLE_EQ(s.FrequencyX(c.cyclesX), c.cyclesX / (c.columns * spacing));
    // The radial average peaks in the ring of that frequency.
    const double f = std::hypot(s.FrequencyX(c.cyclesX), s.FrequencyY(c.cyclesY));
    const auto peak = std::max_element(s.radialPower.begin(), s.radialPower.end());
    EXPECT_NEAR(s.radialFrequency[peak - s.radialPower.begin()], f,
                0.5 / (std::min(c.rows, c.columns) * spacing));
}

INSTANTIATE_TEST_SUITE_P(Planes, CosinePlane,
                         testing::Values(CosineCase{"along_x", 64, 64, 5, 0},
                                         CosineCase{"along_y", 64, 64, 0, 9},
                                         CosineCase{"diagonal_oblong", 32, 128, 17, -6}),
                         [](const auto& info) { return std::string(info.param.name); });

// One period of the octave sum sampled on a square grid.
SampleGrid NoisePlane(int size) {
    NoiseBulk::Prepare();
    const SpectrumPlan plan = PlanFor(0, 0, 256, 256, size);
    std::vector<double> t(size);
    for (int i = 0; i < size; ++i) t[i] = i * plan.spacing;
    return *SampleRows(plan, 2, [&](int row, std::span<double> out) {
        const NoiseBulk::Line line{0, row * plan.spacing, 1.53431, NoiseBulk::Axis::X};
        NoiseBulk::ApproximateRow(NoiseBulk::Function::OctaveNoise, 2002, line, t, out);
    });
}

TEST(PowerSpectrum, ParsevalHoldsForAPlaneOfNoise) {
    const SampleGrid grid = NoisePlane(256);
    long double sum = 0, squares = 0;
    for (const double v : grid.values) sum += v, squares += (long double)v * v;
    const double n = grid.values.size();
    const double variance = static_cast<double>(squares / n - (sum / n) * (sum / n));
    const PowerSpectrum s = *ComputeSpectrum(grid, Window::None, 2);
    // Single-precision transform: a relative error of a few 1e-7.
    EXPECT_NEAR(s.Total(), variance, 1e-5 * variance);
}

TEST(PowerSpectrum, AWholePeriodNeedsNoWindowAndASmallerViewTheHannWindow) {
    EXPECT_EQ(PlanFor(3, -1, 300, 256, 512).window, Window::None);
    EXPECT_DOUBLE_EQ(PlanFor(3, -1, 300, 256, 512).spacing, 0.5);
    EXPECT_EQ(PlanFor(0, 0, 6.7, 3.9, 512).window, Window::Hann);
    EXPECT_DOUBLE_EQ(PlanFor(0, 0, 6.7, 3.9, 512).spacing, 6.7 / 512);
}

TEST(PowerSpectrum, ASetCancelFlagGivesNothing) {
    const std::atomic<bool> cancel{true};
    SampleGrid grid{8, 8, 1, std::vector<double>(64, 0.5)};
    EXPECT_FALSE(ComputeSpectrum(grid, Window::Hann, 2, &cancel));
    EXPECT_FALSE(SampleRows(
        PlanFor(0, 0, 8, 8, 8), 2, [](int, std::span<double>) {}, &cancel));
}

}  // namespace
