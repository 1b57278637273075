// The lattice sums against integrals found apart from them: Gauss-Legendre
// quadrature of the cell polynomials (exact for their degree, up to
// rounding) on a hand-built field of two cells per axis, and a plain Monte
// Carlo estimate of the variance of the library's own Perlin over a period.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "AxisIntegrals.h"
#include "LatticeCorrelation.h"
#include "NoiseUnit.h"

namespace {

using namespace Distribution;
using Extremes::Generator;

// Nodes and weights of Gauss-Legendre quadrature on [0, 1] with 7 points:
// exact for polynomials of degree up to 13, and a product of two cell
// polynomials has degree 12 along each axis.
struct Rule {
    std::vector<double> nodes, weights;
};

Rule GaussLegendre7() {
    constexpr int n = 7;
    Rule rule;
    for (int i = 0; i < n; ++i) {
        double x = std::cos(M_PI * (i + 0.75) / (n + 0.5));
        double derivative = 0;
        for (int step = 0; step < 100; ++step) {
            double p0 = 1, p1 = x;
            for (int k = 2; k <= n; ++k) {
                const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            derivative = n * (x * p1 - p0) / (x * x - 1);
            x -= p1 / derivative;
        }
        rule.nodes.push_back((x + 1) / 2);
        rule.weights.push_back(1 / ((1 - x * x) * derivative * derivative));
    }
    return rule;
}

// The raw noise of a field at a point, from the cell polynomial of the
// extremes search (another code path than the lattice sums).
double ValueAt(const GradientField& field, Generator fade, const std::array<double, 3>& p) {
    std::array<int, 3> cell;
    std::array<double, 3> fraction;
    for (int a = 0; a < 3; ++a) {
        cell[a] = int(std::floor(p[a]));
        fraction[a] = p[a] - cell[a];
    }
    Extremes::CornerGradients gradients;
    for (int corner = 0; corner < 8; ++corner)
        gradients[corner] = field.At(cell[0] + (corner & 1), cell[1] + ((corner >> 1) & 1),
                                     cell[2] + (corner >> 2));
    return Extremes::ApproximateValue(fade, gradients, fraction);
}

// E[r(x) r(2^k x)] over the field's period by quadrature on boxes small
// enough that both factors are one polynomial on each.
double QuadratureCorrelation(const GradientField& field, Generator fade, int k) {
    static const Rule rule = GaussLegendre7();
    const int boxes = field.period << k;
    const double side = std::ldexp(1.0, -k);
    double sum = 0;
    for (int bx = 0; bx < boxes; ++bx)
        for (int by = 0; by < boxes; ++by)
            for (int bz = 0; bz < boxes; ++bz)
                for (std::size_t i = 0; i < rule.nodes.size(); ++i)
                    for (std::size_t j = 0; j < rule.nodes.size(); ++j)
                        for (std::size_t l = 0; l < rule.nodes.size(); ++l) {
                            const std::array<double, 3> p = {(bx + rule.nodes[i]) * side,
                                                             (by + rule.nodes[j]) * side,
                                                             (bz + rule.nodes[l]) * side};
                            const std::array<double, 3> q = {p[0] * (1 << k), p[1] * (1 << k),
                                                             p[2] * (1 << k)};
                            sum += rule.weights[i] * rule.weights[j] * rule.weights[l] *
                                   ValueAt(field, fade, p) * ValueAt(field, fade, q);
                        }
    const double volume = double(field.period) * field.period * field.period;
    return sum * side * side * side / volume;
}

// Two cells per axis: eight lattice points, each with a gradient of its own.
GradientField HandBuilt(bool integral) {
    GradientField field;
    field.period = 2;
    field.integral = integral;
    if (integral)
        field.table = {{1, 1, 0}, {-1, 0, 1},  {0, -1, -1}, {1, 0, -1},
                       {0, 1, 1}, {-1, -1, 0}, {1, -1, 0},  {0, 1, -1}};
    else
        field.table = {
            {0.6, -0.8, 0},   {-0.36, 0.48, 0.8}, {0.1, 0.2, -0.97468},   {-1, 0, 0},
            {0.28, -0.96, 0}, {0, 0.6, 0.8},      {0.5, 0.5, 0.70710678}, {-0.3, -0.4, 0.866}};
    field.codes = {0, 1, 2, 3, 4, 5, 6, 7};
    return field;
}

struct CorrelationCase {
    const char* name;
    Generator fade;
    bool integral;
    int k;
};

class HandBuiltCorrelation : public testing::TestWithParam<CorrelationCase> {};

TEST_P(HandBuiltCorrelation, LatticeSumsAgreeWithQuadrature) {
    const CorrelationCase& c = GetParam();
    const GradientField field = HandBuilt(c.integral);
    const Enclosure e = OctaveCorrelation(field, c.fade, c.k, 2);
    const double expected = QuadratureCorrelation(field, c.fade, c.k);
    EXPECT_NEAR(static_cast<double>(e.lower), expected, 1e-13);
    EXPECT_NEAR(static_cast<double>(e.upper), expected, 1e-13);
    EXPECT_LE(e.lower, e.upper);
    // Integer gradients make every sum exact.
    if (c.integral) {
        EXPECT_EQ(e.lower, e.upper);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, HandBuiltCorrelation,
    testing::Values(CorrelationCase{"improved_square", Generator::Improved2002, true, 0},
                    CorrelationCase{"improved_octave", Generator::Improved2002, true, 1},
                    CorrelationCase{"lattice_square", Generator::Lattice1985, false, 0},
                    CorrelationCase{"lattice_octave", Generator::Lattice1985, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellIntegrals, WeightsOfACellIntegrateToOneAndOffsetsToZero) {
    for (const Generator fade : {Generator::Improved2002, Generator::Lattice1985}) {
        EXPECT_EQ(CellAxisIntegral(fade, Piece::W, 0) + CellAxisIntegral(fade, Piece::W, 1), 1);
        EXPECT_EQ(CellAxisIntegral(fade, Piece::V, 0) + CellAxisIntegral(fade, Piece::V, 1), 0);
    }
}

TEST(PeriodVariance, PerlinAgreesWithAPlainMonteCarloEstimate) {
    const Enclosure exact =
        OctaveCorrelation(FieldOf(Generator::Improved2002), Generator::Improved2002, 0, 2);
    ASSERT_EQ(exact.lower, exact.upper);
    std::mt19937_64 random(2002);
    std::uniform_real_distribution<double> coordinate(0.0, 256.0);
    constexpr int n = 400000;
    double sum = 0, squares = 0, fourth = 0;
    for (int i = 0; i < n; ++i) {
        const double r =
            NoiseUnit::Perlin(coordinate(random), coordinate(random), coordinate(random));
        sum += r;
        squares += r * r;
        fourth += r * r * r * r;
    }
    const double mean = sum / n, meanSquare = squares / n;
    const double standardError = std::sqrt((fourth / n - meanSquare * meanSquare) / n);
    EXPECT_NEAR(meanSquare - mean * mean, static_cast<double>(exact.lower), 4.5 * standardError);
}

}  // namespace
