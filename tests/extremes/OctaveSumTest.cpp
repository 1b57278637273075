// The octave sum's bounds, from polynomials and from the table of sub-box
// bounds: on pieces of every depth they lie above the library's opnoise at
// dense samples and close to them on small pieces, the enclosure at a point
// holds the library's value, and the search that prunes across octaves finds
// what the search of every finest piece finds.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "NoiseUnit.h"
#include "OctaveSearch.h"
#include "OctaveSum.h"

namespace {

using namespace Extremes;

struct BoxCase {
    std::string name;
    Generator generator;
    bool minimum;
    std::array<int, 3> coarse;
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class OctaveBound : public ::testing::TestWithParam<BoxCase> {
  protected:
    static void SetUpTestSuite() { NoiseUnit::pPerlin(0.5, 0.5, 0.5); }  // fills the tables
};

// The numerator G (or A - G for a minimum) from the library's opnoise.
double LibraryNumerator(const OctaveSum& sum, const std::array<double, 3>& point) {
    const double a = sum.AmplitudeSum().upper;
    const double value = sum.LibraryValue(point);
    return sum.Spec().minimum ? a - a * value : a * value;
}

// Follows one random path from the coarse cell down to the finest octave and
// four halvings below it; on each piece samples points and compares.
TEST_P(OctaveBound, LiesAboveDenseSamplesAndCloseOnSmallPieces) {
    const BoxCase& c = GetParam();
    const OctaveSum sum({c.generator, c.minimum, 5, 0.5});
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Piece piece;
    std::array<Piece, 8> children;
    Piece low, high;
    {
        const UpwardRounding upward;
        sum.Root(c.coarse, piece);
    }
    for (int step = 0; step < 5 + 4; ++step) {
        double bound, tableBound = HUGE_VAL;
        {
            const UpwardRounding upward;
            bound = sum.Bound(piece);
            // Above the finest octave a piece is one cell of its octave, which
            // the sub-box table bounds too.
            if (step < 5) tableBound = sum.TableBound(piece.coarse, piece.depth, piece.index);
        }
        double highest = -HUGE_VAL;
        for (int n = 0; n < 400; ++n) {
            std::array<double, 3> f;
            for (int a = 0; a < 3; ++a)
                f[a] = std::ldexp(double(piece.index[a]) + unit(random), -piece.level[a]);
            for (double& v : f) v = std::ldexp(std::floor(std::ldexp(v, 40)), -40);
            const std::array<double, 3> point = OctaveSum::WorldPoint(piece.coarse, f);
            const double g = LibraryNumerator(sum, point);
            highest = std::max(highest, g);
            ASSERT_LE(g, bound + 1e-12) << "depth " << piece.depth << " step " << step;
            ASSERT_LE(g, tableBound + 1e-12) << "depth " << piece.depth << " (table)";
            const ValueEnclosure enclosed = sum.Enclosed(point);
            ASSERT_GE(g, enclosed.lower - 1e-12) << "depth " << piece.depth;
            ASSERT_LE(g, enclosed.upper + 1e-12) << "depth " << piece.depth;
        }
        // Below the finest octave the piece is at most 1/16 wide: the bound is
        // the polynomials' own, so it cannot be far above what is reached.
        if (step >= 5) {
            EXPECT_LT(bound - highest, 0.1) << "step " << step;
        }
        const UpwardRounding upward;
        if (piece.depth < 5) {
            sum.Deeper(piece, children);
            piece = children[std::uniform_int_distribution<int>(0, 7)(random)];
        } else {
            sum.Halve(piece, step % 3, low, high);
            piece = unit(random) < 0.5 ? low : high;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    CoarseCells, OctaveBound,
    ::testing::Values(
        BoxCase{"Improved_max_origin", Generator::Improved2002, false, {0, 0, 0}},
        BoxCase{"Improved_max_near_witness", Generator::Improved2002, false, {12, 233, 62}},
        BoxCase{"Improved_min_last", Generator::Improved2002, true, {255, 255, 255}},
        BoxCase{"Lattice_max_classic", Generator::Lattice1985, false, {17, 200, 3}},
        BoxCase{"Lattice_min_extrapolating", Generator::Lattice1985, true, {-4096 + 5, 3, -600}},
        BoxCase{"Lattice_max_extrapolating", Generator::Lattice1985, false, {-2300, -1100, -300}}),
    [](const auto& info) { return info.param.name; });

struct BlockCase {
    std::string name;
    Generator generator;
    bool minimum;
    std::array<int, 3> first;  // a 2 x 2 x 1 block of coarse cells from here
};

void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class PrunedSearch : public ::testing::TestWithParam<BlockCase> {
  protected:
    static void SetUpTestSuite() { NoiseUnit::pPerlin(0.5, 0.5, 0.5); }
};

struct Found {
    double upper = -HUGE_VAL;
    Witness witness;
};

Found SearchBlock(const OctaveSum& sum, const BlockCase& c, bool prune) {
    const UpwardRounding upward;
    BestWitness best;
    OctaveScratch scratch;
    LevelCounts counts;
    Found found;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const std::array<int, 3> coarse = {c.first[0] + i, c.first[1] + j, c.first[2]};
            found.upper = std::max(found.upper, SearchCoarseCell(sum, coarse, best, SearchLimits{},
                                                                 prune, scratch, counts));
        }
    found.witness = best.Get();
    found.upper = std::max(found.upper, found.witness.value.upper);
    return found;
}

TEST_P(PrunedSearch, AgreesWithTheSearchOfEveryFinestPiece) {
    const BlockCase& c = GetParam();
    const OctaveSum sum({c.generator, c.minimum, 5, 0.5});
    const Found pruned = SearchBlock(sum, c, true);
    const Found every = SearchBlock(sum, c, false);
    for (const Found* f : {&pruned, &every}) EXPECT_LE(f->upper - f->witness.value.lower, 1e-9);
    // Both enclose the one true maximum of the block.
    EXPECT_LE(std::max(pruned.witness.value.lower, every.witness.value.lower),
              std::min(pruned.upper, every.upper));
    // And the verification proves the pruned claim on every cell.
    const UpwardRounding upward;
    LevelCounts counts;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_TRUE(CoarseCellStaysBelow(sum, {c.first[0] + i, c.first[1] + j, c.first[2]},
                                             pruned.upper, SearchLimits{}, counts));
}

INSTANTIATE_TEST_SUITE_P(
    SmallBlocks, PrunedSearch,
    ::testing::Values(BlockCase{"Improved_max", Generator::Improved2002, false, {12, 232, 62}},
                      BlockCase{"Improved_min", Generator::Improved2002, true, {100, 7, 31}},
                      BlockCase{"Lattice_min", Generator::Lattice1985, true, {17, 200, 3}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
