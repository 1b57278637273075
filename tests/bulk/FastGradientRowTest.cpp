// Rows of fast gradients, on every instruction set the processor and the
// build offer: wherever a sample's bound is finite, every component lies
// within it of the exact gradient; the samples the fast pass must leave to
// the exact gradient have the bound +infinity.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "BulkTesting.h"

namespace {

using namespace BulkTesting;
using NoiseUnit::Gradient;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Runs the fast row and checks every bounded sample against the exact
// gradient; returns how many samples were bounded.
std::size_t CheckRow(Function function, std::int32_t version, const Line& line,
                     const std::vector<double>& t) {
    std::vector<Gradient> fast(t.size());
    std::vector<double> bound(t.size());
    NoiseBulk::FastGradientRow(function, version, line, t, fast, bound);
    std::size_t bounded = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (bound[i] == kInfinity) continue;
        ++bounded;
        EXPECT_EQ(bound[i], NoiseBulk::FastGradientBound(function, version));
        const Gradient exact = ExactGradient(function, version, line, t[i]);
        EXPECT_LE(std::fabs(fast[i].dx - exact.dx), bound[i]) << "t = " << t[i];
        EXPECT_LE(std::fabs(fast[i].dy - exact.dy), bound[i]) << "t = " << t[i];
        EXPECT_LE(std::fabs(fast[i].dz - exact.dz), bound[i]) << "t = " << t[i];
    }
    return bounded;
}

// A point of the table: the row starts at x and steps along x, so that the
// lanes of one vector fall on both sides of the point's cell face where it
// lies on one. `covered` is whether the point itself has a finite bound.
struct PointCase {
    const char* name;
    Function function;
    std::int32_t version;
    double x, y, z;
    bool covered;
};

const PointCase kPoints[] = {
    {"PerlinOnCellFaces", Function::Perlin, kImproved, 1, 2, 3, true},
    {"PerlinJustBelowAFace", Function::Perlin, kImproved, 0.9999999999999999, 5.5, 0.25, true},
    {"PerlinNegative", Function::Perlin, kImproved, -0.5, 1.25, 1.75, false},
    {"NoiseNegative", Function::Noise, kImproved, -1.5, -2.25, 0.3, true},
    {"NoiseAtNegativeZero", Function::Noise, kImproved, -0.0, -0.0, 0.7, true},
    {"NoiseBeyond2To30", Function::Noise, kImproved, 0x1p31, 1.5, 2.5, false},
    {"OctavesFarOut", Function::OctaveNoise, kImproved, 3e5, 1e6, 7.5, true},
    {"OctavesBeyond2To26", Function::OctaveNoise, kImproved, 0x1p27, 1.5, 2.5, false},
    {"LatticeOnCellFaces", Function::pPerlin, kImproved, 3, 0, 7, true},
    {"LatticeNegative", Function::pPerlin, kImproved, -3.3, -12.7, 0.4, true},
    {"LatticeAtMinus4096", Function::pPerlin, kImproved, -4096, 0.5, 0.5, true},
    {"LatticeBelowMinus4096", Function::pPerlin, kImproved, -4096.5, 0.5, 0.5, false},
    // w + 4096 rounded twice differs from the plain double sum here.
    {"LatticeShiftRoundedTwice", Function::pPerlin, kImproved, 1 + 0x1p-41 + 0x1p-52, 0.5, 0.5,
     false},
    {"LatticeNoiseNegative", Function::Noise, kLattice, -7.25, 3.5, -0.125, true},
    {"LatticeNoiseBelowMinus4096", Function::Noise, kLattice, 0.5, -5000, 0.5, false},
    {"LatticeOctavesAtMinus256", Function::OctaveNoise, kLattice, -256, 1.5, 2.5, true},
    {"LatticeOctavesBelowMinus256", Function::OctaveNoise, kLattice, -256.5, 1.5, 2.5, false},
    {"LatticeOctavesOnCellFaces", Function::OctaveNoise, kLattice, 4, 1, 2, true},
};

class FastGradientPoints : public OnEachInstructionSet {};

TEST_P(FastGradientPoints, LieWithinTheirBoundsAndAreCoveredWhereThePassCanDecide) {
    for (const PointCase& c : kPoints) {
        SCOPED_TRACE(c.name);
        const Line line{c.x, c.y, c.z, Axis::X};
        // The point itself first, then neighbours on both sides.
        std::vector<double> t = {c.x};
        for (int k = 1; k <= 12; ++k) t.push_back(c.x + (k % 2 ? k : -k) * 1e-3);
        std::vector<Gradient> fast(t.size());
        std::vector<double> bound(t.size());
        NoiseBulk::FastGradientRow(c.function, c.version, line, t, fast, bound);
        EXPECT_EQ(bound[0] != kInfinity, c.covered);
        CheckRow(c.function, c.version, line, t);
    }
}

// Random rows of every function in both versions, through [-300, 300)^3, the
// rows along each axis in turn.
TEST_P(FastGradientPoints, RandomRowsLieWithinTheirBounds) {
    std::mt19937_64 random(20270104);
    std::uniform_real_distribution<double> coordinate(-300, 300);
    const Function functions[] = {Function::Perlin, Function::pPerlin, Function::Noise,
                                  Function::OctaveNoise};
    std::size_t bounded = 0, samples = 0;
    for (const Function function : functions)
        for (const std::int32_t version : {kImproved, kLattice})
            for (int row = 0; row < 12; ++row) {
                const Line line{coordinate(random), coordinate(random), coordinate(random),
                                static_cast<Axis>(row % 3)};
                std::vector<double> t(61);
                for (double& v : t) v = coordinate(random);
                bounded += CheckRow(function, version, line, t);
                samples += t.size();
            }
    // Most of the cube is covered (all but the raw improved noise below 0 and
    // the lattice octaves below -256).
    EXPECT_GT(bounded, samples / 2);
}

INSTANTIATE_TEST_SUITE_P(Targets, FastGradientPoints,
                         ::testing::ValuesIn(hwy::SupportedAndGeneratedTargets()),
                         InstructionSetName);

// Rows along each axis across many cells, long enough for whole vectors and a
// tail, where every sample is covered.
struct RowCase {
    const char* name;
    Function function;
    std::int32_t version;
    Line line;
    double first, step;
};

const RowCase kRows[] = {
    {"PerlinAlongX", Function::Perlin, kImproved, {0, 1.25, 3.5, Axis::X}, 0.0, 0.0173},
    {"NoiseAlongY", Function::Noise, kImproved, {-1.5, 0, 0.3, Axis::Y}, -6.0, 0.0371},
    {"NoiseAlongZOnCellFaces", Function::Noise, kImproved, {2, -3, 0, Axis::Z}, -4.0, 0.125},
    {"OctavesAlongX", Function::OctaveNoise, kImproved, {0, 4.2, -2.2, Axis::X}, -3.0, 0.0117},
    {"LatticeAlongY", Function::pPerlin, kImproved, {-2.5, 0, 9.75, Axis::Y}, -5.0, 0.0213},
    {"LatticeNoiseAlongZ", Function::Noise, kLattice, {1.53431, 1.53431, 0, Axis::Z}, 0, 0.0093},
    {"LatticeOctavesAlongX", Function::OctaveNoise, kLattice, {0, -3.1, 2.2, Axis::X}, -4, 0.0131},
};

class FastGradientRows : public ::testing::TestWithParam<RowCase> {
  protected:
    static void SetUpTestSuite() { NoiseBulk::Prepare(); }
};

TEST_P(FastGradientRows, AreCoveredAlmostEverywhereAndWithinTheirBounds) {
    const RowCase& c = GetParam();
    const std::vector<double> t = Steps(c.first, c.step, 603);
    EXPECT_GT(CheckRow(c.function, c.version, c.line, t), t.size() * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Rows, FastGradientRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Settings other than the program's leave every sample to the exact
// gradient: a normalization window other than [0, 1], the lattice noise of
// two dimensions. A NaN is never covered.
TEST(FastGradientRowUncovered, LeavesTheSampleToTheExactGradient) {
    NoiseBulk::Prepare();
    const Line line{0, 1.5, 2.5, Axis::X};
    const std::vector<double> t = {0.3, 0.7, std::nan("")};
    std::vector<Gradient> fast(t.size());
    std::vector<double> bound(t.size());
    const auto allUncovered = [&](Function function, std::int32_t version) {
        NoiseBulk::FastGradientRow(function, version, line, t, fast, bound);
        for (const double b : bound)
            if (b != kInfinity) return false;
        return true;
    };
    NoiseBulk::FastGradientRow(Function::Noise, kImproved, line, t, fast, bound);
    EXPECT_EQ(bound[2], kInfinity);

    NoiseUnit::NoiseRangeLow = 0.25;
    EXPECT_TRUE(allUncovered(Function::Noise, kImproved));
    EXPECT_TRUE(allUncovered(Function::OctaveNoise, kLattice));
    NoiseUnit::NoiseRangeLow = 0.0;

    NoiseUnit::LatticeDimension = 2;
    EXPECT_TRUE(allUncovered(Function::pPerlin, kImproved));
    EXPECT_TRUE(allUncovered(Function::Noise, kLattice));
    NoiseUnit::LatticeDimension = 3;
    EXPECT_FALSE(allUncovered(Function::Noise, kLattice));
}

}  // namespace
