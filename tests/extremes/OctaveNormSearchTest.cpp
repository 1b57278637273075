// The octave sum's gradient search on small fixtures: its bound of a coarse
// cell never lies below the library's norm sampled densely there, and the
// verification refuses a claim just below the sampled peak (so no piece that
// holds the peak is discarded by the tables of the finer octaves, or by a
// clamp); one octave agrees with the raw generator's own search; the bound
// from groups of octaves adds the groups' sums.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CellBernstein.h"
#include "LipschitzSearch.h"
#include "NoiseUnit.h"
#include "OctaveNormSearch.h"

namespace {

using namespace Extremes;

struct CellCase {
    std::string name;
    int octaves;
    std::array<int, 3> cell;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

// One search per octave count, its table filled for the x cells 12 and 13.
const OctaveNormSearch& SearchOf(int octaves) {
    static std::vector<std::unique_ptr<OctaveNormSearch>> searches(OctaveNormSearch::kMaxOctaves +
                                                                   1);
    auto& search = searches[octaves];
    if (!search)
        search = std::make_unique<OctaveNormSearch>(Generator::Improved2002, octaves, 12, 14, 2);
    return *search;
}

// The library's octave gradient norm sampled densely in the cell, and
// around the best point found.
NormWitness SampledPeak(int octaves, const std::array<int, 3>& cell) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> unit(0, 1);
    NormWitness best;
    for (int n = 0; n < 60'000; ++n) {
        std::array<double, 3> p;
        for (int a = 0; a < 3; ++a) p[a] = cell[a] + unit(random);
        const NormWitness w = LibraryOctaveGradientNorm(Generator::Improved2002, octaves, p);
        if (w.lower > best.lower) best = w;
    }
    for (const double radius : {1.0 / 64, 1.0 / 1024}) {
        const NormWitness centre = best;
        for (int n = 0; n < 10'000; ++n) {
            std::array<double, 3> p;
            for (int a = 0; a < 3; ++a)
                p[a] = std::clamp(centre.point[a] + radius * (2 * unit(random) - 1),
                                  double(cell[a]), std::nextafter(cell[a] + 1.0, 0.0));
            const NormWitness w = LibraryOctaveGradientNorm(Generator::Improved2002, octaves, p);
            if (w.lower > best.lower) best = w;
        }
    }
    return best;
}

class OctaveCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(OctaveCell, BoundCoversTheSampledPeakAndVerificationRefusesLess) {
    const CellCase& c = GetParam();
    const OctaveNormSearch& search = SearchOf(c.octaves);
    const NormWitness peak = SampledPeak(c.octaves, c.cell);
    ASSERT_GT(peak.lower, 0);
    BestNorm best;
    std::uint64_t splits = 0;
    double upper;
    {
        const UpwardRounding upward;
        upper = search.SearchCell(c.cell, best, 1e-3, 16, splits);
    }
    // The search's own witness is a point of the cell; the cell's bound
    // lies within the tolerance of the best norm it met.
    ASSERT_GT(best.Lower(), 0);
    EXPECT_LE(upper, best.Lower() * (1 + 1e-3) * (1 + 1e-12));
    EXPECT_LE(peak.upper, ComputedOctaveNormBound(std::max(upper, best.Lower())));
    const UpwardRounding upward;
    EXPECT_TRUE(search.CellStaysBelow(c.cell, std::max(upper, best.Lower()), 16, splits));
    EXPECT_FALSE(search.CellStaysBelow(c.cell, peak.lower * (1 - 1e-9), 16, splits));
}

// Cells of the x cells 12 and 13: (12, 187, 5) holds the raw generator's
// maximum, above 1, where the first octave's noise() clamps.
INSTANTIATE_TEST_SUITE_P(Cells, OctaveCell,
                         ::testing::Values(CellCase{"two_octaves_clamping", 2, {12, 187, 5}},
                                           CellCase{"two_octaves", 2, {13, 40, 200}},
                                           CellCase{"three_octaves", 3, {12, 3, 77}},
                                           CellCase{"three_octaves_clamping", 3, {12, 187, 5}}),
                         [](const auto& info) { return info.param.name; });

// Each entry of the gradient table bounds the raw generator's gradient
// components, both signs, and norm, sampled over the cells of its block.
TEST(OctaveGradientTable, BlocksBoundTheSampledGradient) {
    const OctaveGradientTable& table = SearchOf(3).Table();
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> unit(0, 1);
    // Blocks whose cells lie in the filled x cells: 12 and 13, and those the
    // finer octaves of these reach (24 to 27, 48 to 55).
    for (const auto& [level, block] :
         std::vector<std::pair<int, std::array<int, 3>>>{{0, {12, 187, 5}},
                                                         {0, {13, 0, 255}},
                                                         {1, {12, 93, 2}},
                                                         {2, {12, 0, 63}},
                                                         {2, {13, 31, 7}}}) {
        const GradientBlockBound& entry = table.Block(level, block);
        std::array<double, 6> highest{};
        double norm = 0;
        const double side = std::ldexp(1.0, level);
        for (int n = 0; n < 20'000; ++n) {
            std::array<double, 3> p;
            for (int a = 0; a < 3; ++a) p[a] = (block[a] + unit(random)) * side;
            const NormWitness w = LibraryGradientNorm(Generator::Improved2002, p);
            for (int d = 0; d < 3; ++d) {
                highest[2 * d] = std::max(highest[2 * d], w.gradient[d]);
                highest[2 * d + 1] = std::max(highest[2 * d + 1], -w.gradient[d]);
            }
            norm = std::max(norm, w.upper);
        }
        for (int b = 0; b < 6; ++b) EXPECT_LE(highest[b], entry.up[b]) << level << " " << b;
        EXPECT_LE(norm, entry.norm) << level;
        // A block's entry is the largest of its cells' entries.
        GradientBlockBound pooled{};
        const int cells = 1 << level;
        for (int i = 0; i < cells * cells * cells; ++i) {
            const GradientBlockBound& cell = table.Block(
                0, {block[0] * cells + i / (cells * cells), block[1] * cells + i / cells % cells,
                    block[2] * cells + i % cells});
            for (int b = 0; b < 6; ++b) pooled.up[b] = std::max(pooled.up[b], cell.up[b]);
            pooled.norm = std::max(pooled.norm, cell.norm);
        }
        EXPECT_EQ(pooled.up, entry.up) << level;
        EXPECT_EQ(pooled.norm, entry.norm) << level;
    }
}

// One octave is noise() itself: half the raw generator's gradient, whose
// own search (GradientBernstein) is independent of the octave tables.
TEST(OctaveNormSearch, OneOctaveIsHalfTheRawGenerator) {
    const OctaveNormSearch& search = SearchOf(1);
    const GradientBernstein bernstein(Generator::Improved2002);
    for (const std::array<int, 3> cell : {std::array<int, 3>{12, 0, 0}, {13, 255, 17}}) {
        const UpwardRounding upward;
        BestNorm octave, raw;
        std::uint64_t splits = 0;
        const double octaveUpper = search.SearchCell(cell, octave, 1e-6, 30, splits);
        NormSearchLimits limits;
        limits.tolerance = 1e-7;
        const double rawUpper =
            SearchCellNorm(bernstein, CodesOf(Generator::Improved2002, cell[0], cell[1], cell[2]),
                           cell, raw, limits, splits);
        EXPECT_NEAR(std::max(octaveUpper, octave.Lower()), std::max(rawUpper, raw.Lower()) / 2,
                    1e-5);
    }
}

// The groups' raw sums added over five octaves' 2A = 3.875, the best split:
// groups of two (2A = 3) twice and one single octave; a group of three
// (2A = 3.5) and two singles; a group of four (2A = 3.75) and one single;
// a group of three and one of two, when both are bounded; single octaves
// where a group's bound is worse than its octaves' own.
TEST(OctaveGroupsBound, AddsTheBestSplitsRawSums) {
    struct Case {
        std::map<int, double> claims;
        double expected;
    };
    const Case cases[] = {
        {{{2, 1.5}}, (2 * 3 * 1.5 + 1 * 3.5) / 3.875},
        {{{3, 1.5}}, (3.5 * 1.5 + 2 * 3.5) / 3.875},
        {{{4, 1.5}}, (3.75 * 1.5 + 3.5) / 3.875},
        {{{2, 1.5}, {3, 1.6}}, (3.5 * 1.6 + 3 * 1.5) / 3.875},
        {{{2, 5.0}}, 5 * 3.5 / 3.875},
    };
    for (const Case& c : cases) {
        const UpwardRounding upward;
        const double bound = OctaveGroupsBound(5, c.claims, 3.5);
        EXPECT_NEAR(bound, c.expected, 1e-15) << c.claims.begin()->first;
        EXPECT_GE(bound, c.expected) << c.claims.begin()->first;
    }
}

}  // namespace
