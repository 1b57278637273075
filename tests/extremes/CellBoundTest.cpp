// The cell bounds: Bernstein bounds of real cells enclose what the library
// returns there, on the whole cell and on its halves, and the search finds
// the closed-form maximum of cells built by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "CellBernstein.h"
#include "CellPolynomial.h"
#include "CellSearch.h"
#include "CertifiedExtremes.h"
#include "NoiseUnit.h"

namespace {

using namespace Extremes;

constexpr Side P = Side::NonNegative;
constexpr Side N = Side::Negative;

struct CellCase {
    std::string name;
    Generator generator;
    std::array<int, 3> cell;
    Octant octant;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

// The cell of the point where each certified extreme of a raw generator is
// reached, and a few others, including cells of the negative octants.
std::vector<CellCase> Cells() {
    std::vector<CellCase> cases = {
        {"Perlin_origin", Generator::Improved2002, {0, 0, 0}, kClassicOctant},
        {"Perlin_last", Generator::Improved2002, {255, 255, 255}, kClassicOctant},
        {"Perlin_negative_xz", Generator::Improved2002, {3, 4, 5}, {N, P, N}},
        {"pPerlin_inner", Generator::Lattice1985, {17, 200, 3}, kClassicOctant},
        {"pPerlin_negative", Generator::Lattice1985, {0, 9, 255}, {N, N, N}},
    };
    for (const NoiseUnit::CertifiedExtreme& row : NoiseUnit::CertifiedExtremes()) {
        const bool improved = row.function == "Perlin";
        if (!improved && row.function != "pPerlin") continue;
        const double shift = improved ? 0 : 4096;
        std::array<int, 3> cell;
        const double point[] = {row.x, row.y, row.z};
        for (int a = 0; a < 3; ++a) cell[a] = int(std::floor(point[a] + shift)) & 255;
        cases.push_back({std::string(row.function) + "_" + std::string(row.extreme) + "_witness",
                         improved ? Generator::Improved2002 : Generator::Lattice1985, cell,
                         kClassicOctant});
    }
    return cases;
}

class CellBound : public ::testing::TestWithParam<CellCase> {
  protected:
    static void SetUpTestSuite() { NoiseUnit::pPerlin(0.5, 0.5, 0.5); }  // fills the tables
};

// Random fractions on the axis's side, on the grid the world points keep exact.
std::array<double, 3> RandomFractions(std::mt19937_64& random, const Octant& octant) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::array<double, 3> f;
    for (int a = 0; a < 3; ++a) {
        const double s = std::ldexp(std::floor(std::ldexp(unit(random), 40)), -40);
        f[a] = octant[a] == P ? s : -s;
    }
    return f;
}

TEST_P(CellBound, EnclosesTheLibraryOnTheCellAndItsEighths) {
    const CellCase& c = GetParam();
    for (const bool negated : {false, true}) {
        const GradientTable table = GradientTableOf(c.generator, negated);
        const CellBernstein bernstein(c.generator, c.octant, table);
        const CornerCodes codes = CodesOf(c.generator, c.cell[0], c.cell[1], c.cell[2]);
        // The whole cell, and its eight eighths by one halving along each axis.
        BernsteinBox whole;
        std::vector<BernsteinBox> eighths(1);
        {
            const UpwardRounding upward;
            whole = bernstein.WholeCell(codes);
            eighths[0] = whole;
            for (int axis = 0; axis < 3; ++axis) {
                std::vector<BernsteinBox> halves;
                for (const BernsteinBox& box : eighths) {
                    BernsteinBox low, high;
                    bernstein.Split(box, axis, low, high);
                    halves.push_back(low);
                    halves.push_back(high);
                }
                eighths = halves;
            }
        }
        // The magnitude that bounds the roundings of a piece's path bounds the
        // coefficients it leads to.
        for (const BernsteinBox* box : {&whole, &eighths[0], &eighths[7]})
            for (int m = 0; m < bernstein.Count(); ++m)
                ASSERT_LE(std::fabs(box->coefficients[m]), bernstein.PartialMagnitude());
        std::mt19937_64 random(13);
        for (int n = 0; n < 3000; ++n) {
            const std::array<double, 3> f = RandomFractions(random, c.octant);
            double value = LibraryValue(c.generator, WorldPoint(c.generator, c.cell, f));
            if (negated) value = -value;
            // Which eighth: the halves were taken x first, so x is the slowest;
            // on a negative side the box runs from -1 up.
            int eighth = 0;
            for (int a = 0; a < 3; ++a) {
                const double position = c.octant[a] == N ? f[a] + 1 : f[a];
                eighth = eighth * 2 + (position >= 0.5 ? 1 : 0);
            }
            // The library rounds; the bounds hold for the exact polynomial.
            const double slack = 1e-13 * (1 + std::fabs(value));
            ASSERT_LE(value, whole.upper + slack) << "negated " << negated;
            ASSERT_LE(value, eighths[eighth].upper + slack)
                << "negated " << negated << ", eighth " << eighth;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RealCells, CellBound, ::testing::ValuesIn(Cells()),
                         [](const auto& info) { return info.param.name; });

// Cells whose eight corners share one gradient: the polynomial splits into a
// sum of one-variable terms g(t) = t - fade(t), whose maximum follows from
// g'(t) = 0 in closed form.
struct HandBuiltCase {
    std::string name;
    Generator generator;
    std::array<double, 3> gradient;
    int terms;         // how many coordinates the gradient adds
    double peakPoint;  // where t - fade(t) is largest on [0, 1]
};

void PrintTo(const HandBuiltCase& c, std::ostream* out) {
    *out << c.name;
}

double Fade(Generator generator, double t) {
    return generator == Generator::Improved2002 ? t * t * t * (t * (6 * t - 15) + 10)
                                                : t * t * (3 - 2 * t);
}

class HandBuiltCell : public ::testing::TestWithParam<HandBuiltCase> {};

TEST_P(HandBuiltCell, SearchFindsTheClosedFormMaximum) {
    const HandBuiltCase& c = GetParam();
    const double peak = c.terms * (c.peakPoint - Fade(c.generator, c.peakPoint));
    CornerGradients gradients;
    gradients.fill(c.gradient);
    const CellBernstein bernstein(c.generator, kClassicOctant);
    BestWitness best;
    SearchScratch scratch;
    std::uint64_t splits = 0;
    const UpwardRounding upward;
    const BernsteinBox whole = bernstein.WholeCell(gradients);
    const double upper =
        SearchCell(bernstein, whole, gradients, {0, 0, 0}, best, SearchLimits{}, scratch, splits);
    const Witness w = best.Get();
    EXPECT_LE(w.value.lower, peak);
    EXPECT_GE(upper, peak);
    EXPECT_LE(upper - w.value.lower, 1e-9);
    EXPECT_NEAR(w.fractions[0], c.peakPoint, 1e-4);
    EXPECT_TRUE(CellStaysBelow(bernstein, whole, peak + 1e-9, SearchLimits{}, splits));
    EXPECT_FALSE(CellStaysBelow(bernstein, whole, peak - 1e-6, SearchLimits{}, splits));
}

INSTANTIATE_TEST_SUITE_P(
    OneGradientEverywhere, HandBuiltCell,
    ::testing::Values(
        // (t - Q(t))' = 1 - 30 t^2 (1 - t)^2 vanishes where t (1 - t) = 1 / sqrt(30).
        HandBuiltCase{"Improved_x_plus_y",
                      Generator::Improved2002,
                      {1, 1, 0},
                      2,
                      (1 - std::sqrt(1 - 4 / std::sqrt(30.0))) / 2},
        // (t - S(t))' = 1 - 6 t + 6 t^2 vanishes at (3 - sqrt(3)) / 6.
        HandBuiltCase{"Lattice_x", Generator::Lattice1985, {1, 0, 0}, 1, (3 - std::sqrt(3.0)) / 6}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// World points split back into the cell and fractions they were built from,
// as the library splits them (truncation toward zero, after the shift of 4096
// for the 1985 noise); a fraction of -1 moves to the nearest one the cell
// covers.
TEST(WorldPoint, SplitsBackIntoItsCellAndFractions) {
    using namespace Extremes;
    const std::array<int, 3> cells[] = {{0, 0, 0}, {255, 1, 128}};
    const std::array<double, 3> fractions[] = {
        {0.0, 0.25, 1 - kWitnessGrid}, {-0.5, -kWitnessGrid, 0.75}, {-1.0, 0.5, -0.125}};
    for (const Generator generator : {Generator::Improved2002, Generator::Lattice1985}) {
        const double shift = generator == Generator::Improved2002 ? 0 : 4096;
        for (const auto& cell : cells)
            for (const auto& f : fractions) {
                const std::array<double, 3> point = WorldPoint(generator, cell, f);
                for (int a = 0; a < 3; ++a) {
                    const double t = point[a] + shift;  // exact by construction
                    EXPECT_EQ(int(std::trunc(t)) & 255, cell[a]) << FunctionName(generator);
                    EXPECT_EQ(t - std::trunc(t), f[a] == -1.0 ? -1.0 + kWitnessGrid : f[a])
                        << FunctionName(generator) << " axis " << a;
                }
            }
    }
}

}  // namespace
