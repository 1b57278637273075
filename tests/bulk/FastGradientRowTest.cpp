// Rows of fast gradients: wherever a sample's bound is finite, every component
// lies within it of the exact gradient; the samples the fast pass must leave
// to the exact gradient have the bound +infinity.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "BulkTesting.h"

namespace {

using namespace BulkTesting;
using NoiseUnit::Gradient;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct FastGradientCase {
    const char* name;
    Function function;
    std::int32_t version;
    Line line;
    double first, step;
};

// Rows through positive and negative coordinates, across cell faces and
// through the octave sum's finest cells.
const FastGradientCase kCovered[] = {
    {"PerlinAlongX", Function::Perlin, kImproved, {0, 1.25, 3.5, Axis::X}, 0.0, 0.0173},
    {"NoiseAlongY", Function::Noise, kImproved, {-1.5, 0, 0.3, Axis::Y}, -6.0, 0.0371},
    {"NoiseAlongZOnCellFaces", Function::Noise, kImproved, {2, -3, 0, Axis::Z}, -4.0, 0.125},
    {"OctavesAlongX", Function::OctaveNoise, kImproved, {0, 4.2, -2.2, Axis::X}, -3.0, 0.0117},
    {"OctavesFarOut", Function::OctaveNoise, kImproved, {0, 1e6, 7.5, Axis::X}, 3e5, 0.301},
};

class FastGradientRowTest : public ::testing::TestWithParam<FastGradientCase> {
  protected:
    static void SetUpTestSuite() { NoiseBulk::Prepare(); }
};

TEST_P(FastGradientRowTest, EveryBoundedSampleLiesWithinItsBoundOfTheExactGradient) {
    const FastGradientCase& c = GetParam();
    const std::vector<double> t = Steps(c.first, c.step, 600);
    std::vector<Gradient> fast(t.size());
    std::vector<double> bound(t.size());
    NoiseBulk::FastGradientRow(c.function, c.version, c.line, t, fast, bound);
    std::size_t bounded = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (bound[i] == kInfinity) continue;
        ++bounded;
        EXPECT_EQ(bound[i], NoiseBulk::FastGradientBound(c.function));
        const Gradient exact = ExactGradient(c.function, c.version, c.line, t[i]);
        EXPECT_LE(std::fabs(fast[i].dx - exact.dx), bound[i]) << "t = " << t[i];
        EXPECT_LE(std::fabs(fast[i].dy - exact.dy), bound[i]) << "t = " << t[i];
        EXPECT_LE(std::fabs(fast[i].dz - exact.dz), bound[i]) << "t = " << t[i];
    }
    // Far from the clamp almost every sample is the fast pass's.
    EXPECT_GT(bounded, t.size() * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Rows, FastGradientRowTest, ::testing::ValuesIn(kCovered),
                         [](const auto& info) { return std::string(info.param.name); });

// Samples the fast pass does not cover: the 1985 version, the raw improved
// noise at negative coordinates, coordinates beyond 2^30 (2^26 for the
// octaves), a NaN.
TEST(FastGradientRowUncovered, LeavesTheSampleToTheExactGradient) {
    NoiseBulk::Prepare();
    struct Uncovered {
        Function function;
        std::int32_t version;
        Line line;
        double t;
    };
    const Uncovered cases[] = {
        {Function::pPerlin, kImproved, {0, 1.5, 2.5, Axis::X}, 0.3},
        {Function::Noise, kLattice, {0, 1.5, 2.5, Axis::X}, 0.3},
        {Function::OctaveNoise, kLattice, {0, 1.5, 2.5, Axis::X}, 0.3},
        {Function::Perlin, kImproved, {0, 1.5, 2.5, Axis::X}, -0.3},
        {Function::Noise, kImproved, {0, 1.5, 2.5, Axis::Y}, 0x1p31},
        {Function::OctaveNoise, kImproved, {0, 1.5, 2.5, Axis::Z}, 0x1p27},
        {Function::Noise, kImproved, {0, 1.5, 2.5, Axis::X}, std::nan("")},
    };
    for (const Uncovered& c : cases) {
        const std::vector<double> t = {c.t};
        std::vector<Gradient> fast(1);
        std::vector<double> bound(1);
        NoiseBulk::FastGradientRow(c.function, c.version, c.line, t, fast, bound);
        EXPECT_EQ(bound[0], kInfinity) << "t = " << c.t;
    }
}

}  // namespace
