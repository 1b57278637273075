// The gradient's cell bounds: the Bernstein form meets the library's gradient
// at the cell's corners, its norm bounds hold on boxes and tighten
// quadratically, and a cell's search ends within its tolerance of a norm the
// library reaches, a claim the verification accepts and a lower one it refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "CellPolynomial.h"
#include "GradientBernstein.h"
#include "LipschitzSearch.h"
#include "NoiseUnit.h"

namespace {

using namespace Extremes;

struct CellCase {
    std::string name;
    Generator generator;
    std::array<int, 3> cell;
    Octant octant = kClassicOctant;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr Side kNeg = Side::Negative, kPos = Side::NonNegative;

// Corners of the period and cells inside it, of both generators, and 1985
// cells where one, two or three fractions lie in [-1, 0] (cell 0 there is the
// one just below the lattice's origin).
const std::vector<CellCase> kCells = {
    {"Perlin_origin", Generator::Improved2002, {0, 0, 0}},
    {"Perlin_last", Generator::Improved2002, {255, 255, 255}},
    {"Perlin_inner", Generator::Improved2002, {0, 124, 107}},
    {"pPerlin_origin", Generator::Lattice1985, {0, 0, 0}},
    {"pPerlin_inner", Generator::Lattice1985, {0, 142, 102}},
    {"pPerlin_last", Generator::Lattice1985, {255, 255, 255}},
    {"pPerlin_below_x", Generator::Lattice1985, {0, 142, 102}, {kNeg, kPos, kPos}},
    {"pPerlin_below_yz", Generator::Lattice1985, {37, 0, 255}, {kPos, kNeg, kNeg}},
    {"pPerlin_below_xyz", Generator::Lattice1985, {255, 1, 0}, {kNeg, kNeg, kNeg}},
};

bool Extrapolates(const Octant& octant) {
    return octant != kClassicOctant;
}

class GradientCell : public ::testing::TestWithParam<CellCase> {
  protected:
    void SetUp() override {
        NoiseUnit::pPerlin(0.5, 0.5, 0.5);  // the 1985 tables
        const UpwardRounding upward;
        bernstein_ = std::make_unique<GradientBernstein>(GetParam().generator, GetParam().octant);
        bernstein_->WholeCell(Codes(), whole_);
    }
    CornerCodes Codes() const {
        const auto& c = GetParam().cell;
        return CodesOf(GetParam().generator, c[0], c[1], c[2]);
    }
    // The library's gradient at box coordinates 0..1 of the cell, which on a
    // negative side stand for the fractions -1..0.
    NormWitness Library(const std::array<double, 3>& at) const {
        std::array<double, 3> fractions = at;
        for (int a = 0; a < 3; ++a)
            if (GetParam().octant[a] == Side::Negative) fractions[a] -= 1;
        return LibraryGradientNorm(GetParam().generator,
                                   WorldPoint(GetParam().generator, GetParam().cell, fractions));
    }
    double Norm(const std::array<double, 3>& at) const { return Library(at).upper; }
    std::unique_ptr<GradientBernstein> bernstein_;
    GradientBox whole_;
};

// A Bernstein form's corner coefficients are the polynomial's values there;
// D's upper bound and -D's upper bound, negated, meet the library's gradient.
TEST_P(GradientCell, CornerCoefficientsAreTheLibrarysGradient) {
    const int n = bernstein_->Degree(), n1 = n + 1;
    for (int corner = 0; corner < 8; ++corner) {
        const std::array<int, 3> at = {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
        const NormWitness library = Library({double(at[0]), double(at[1]), double(at[2])});
        // The library's error grows with the slopes where a fraction is
        // negative, and a corner at fraction -1 is taken 2^-40 inside the
        // cell, where the gradient differs by that times its own slope.
        bool onFace = false;
        for (int a = 0; a < 3; ++a) onFace = onFace || (GetParam().octant[a] == kNeg && !at[a]);
        const int m = ((at[0] * n) * n1 + at[1] * n) * n1 + at[2] * n;
        for (int d = 0; d < 3; ++d) {
            const double slack = 1e-14 * (1 + std::fabs(library.gradient[d])) +
                                 (Extrapolates(GetParam().octant) ? 0x1p-40 : 0) +
                                 (onFace ? 1e5 * 0x1p-40 : 0);
            const double up = whole_.coefficients[2 * d * kMaxCoefficients + m];
            const double negatedUp = whole_.coefficients[(2 * d + 1) * kMaxCoefficients + m];
            EXPECT_NEAR(up / bernstein_->Denominator(), library.gradient[d], slack)
                << "corner " << corner << " component " << d;
            EXPECT_NEAR(-negatedUp / bernstein_->Denominator(), library.gradient[d], slack)
                << "corner " << corner << " component " << d;
        }
    }
}

// Down a random path of halvings, each box's bound covers the library's norm
// at random points of it; once the box is 2^-12 wide along every axis, the
// bound lies within 10^-5 of the norm's peak on it, where bounding the
// components one by one would leave about 10^-3.
TEST_P(GradientCell, BoxBoundsHoldAndTightenQuadratically) {
    std::mt19937_64 random(7);
    GradientBox box = whole_, low, high;
    for (int split = 0; split < 36; ++split) {
        {
            const UpwardRounding upward;
            bernstein_->Split(box, split % 3, low, high);
        }
        box = random() & 1 ? high : low;
        double bound;
        {
            const UpwardRounding upward;
            bound = ComputedNormBound(bernstein_->Bound(box), GetParam().octant);
        }
        for (int n = 0; n < 50; ++n) {
            std::array<double, 3> fractions;
            for (int a = 0; a < 3; ++a) {
                const double width = std::ldexp(1.0, -box.level[a]);
                fractions[a] = std::ldexp(
                    std::floor(std::ldexp(
                        (double(box.index[a]) + std::uniform_real_distribution<>()(random)) * width,
                        40)),
                    -40);
            }
            EXPECT_LE(Norm(fractions), bound) << "after " << split + 1 << " halvings";
        }
    }
    // Across so small a box the norm is close to linear: it peaks at a corner.
    double cornerPeak = 0;
    for (int corner = 0; corner < 8; ++corner) {
        std::array<double, 3> fractions;
        for (int a = 0; a < 3; ++a)
            fractions[a] = (double(box.index[a]) + ((corner >> a) & 1)) * 0x1p-12;
        cornerPeak = std::max(cornerPeak, Norm(fractions));
    }
    double bound;
    {
        const UpwardRounding upward;
        bound = bernstein_->Bound(box);
    }
    EXPECT_LE(bound - cornerPeak, 1e-5);
}

TEST_P(GradientCell, SearchEndsAtANormReachedAndVerificationAgrees) {
    BestNorm best;
    const NormSearchLimits limits = NormLimitsFor(GetParam().octant);
    std::uint64_t splits = 0;
    double upper;
    {
        const UpwardRounding upward;
        upper = SearchCellNorm(*bernstein_, Codes(), GetParam().cell, best, limits, splits);
    }
    ASSERT_GT(best.Lower(), 0);
    EXPECT_GE(upper, best.Lower());
    EXPECT_LE(upper - best.Lower(), limits.tolerance);
    // The witness lies in the cell, and a sample of it never goes above.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> fraction(0, 1);
    double highest = 0;
    for (int n = 0; n < 20'000; ++n)
        highest = std::max(highest, Norm({fraction(random), fraction(random), fraction(random)}));
    EXPECT_LE(highest, ComputedNormBound(upper, GetParam().octant));
    const UpwardRounding upward;
    EXPECT_TRUE(CellNormStaysBelow(*bernstein_, Codes(), upper, limits, splits));
    EXPECT_FALSE(CellNormStaysBelow(*bernstein_, Codes(), best.Lower() - 1e-6, limits, splits));
}

INSTANTIATE_TEST_SUITE_P(Cells, GradientCell, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return info.param.name; });

}  // namespace
