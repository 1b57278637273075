// The table of sub-box bounds: every entry lies above the cell polynomial at
// dense samples of its own sub-box, and on quarter boxes not far above them
// (a quarter's Bernstein bound lies less than 0.1 above its maximum).

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "NoiseUnit.h"
#include "SubBoxTable.h"

namespace {

using namespace Extremes;

struct TableCase {
    std::string name;
    Generator generator;
    bool minimum;
    std::array<int, 3> cell;
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.name;
}

class SubBoxBound : public ::testing::TestWithParam<TableCase> {
  protected:
    static void SetUpTestSuite() { NoiseUnit::pPerlin(0.5, 0.5, 0.5); }  // fills the tables
};

// Walks the levels from the whole cell (side 1) to the finest and samples every sub-box at 300
// random points. The seed is fixed, so a failing sample comes back on the next run.
TEST_P(SubBoxBound, LiesAboveSamplesOfItsOwnSubBox) {
    const TableCase& c = GetParam();
    const auto table = SubBoxTable::Of(c.generator, c.minimum);
    const CornerGradients gradients =
        GradientsAt(GradientTableOf(c.generator, c.minimum),
                    CodesOf(c.generator, c.cell[0], c.cell[1], c.cell[2]));
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int level = 0; level <= SubBoxTable::kLevels; ++level) {
        const int side = 1 << level;
        for (int b = 0; b < side * side * side; ++b) {
            // b counts the boxes with the last axis running fastest: with side 4, b = 27 gives 27
            // / 16 = 1, 6 % 4 = 2 and 27 % 4 = 3.
            const std::array<std::uint64_t, 3> sub = {std::uint64_t(b / (side * side)),
                                                      std::uint64_t(b / side % side),
                                                      std::uint64_t(b % side)};
            const double upper = table->Upper(c.cell, level, sub);
            double highest = -HUGE_VAL;
            for (int n = 0; n < 300; ++n) {
                std::array<double, 3> f;
                // Sub-box coordinates become fractions of the whole cell: index 3 of 4 with a draw
                // of 0.5 lands at 3.5 / 4 = 0.875.
                for (int a = 0; a < 3; ++a) f[a] = (double(sub[a]) + unit(random)) / side;
                const double value = ApproximateValue(c.generator, gradients, f);
                highest = std::max(highest, value);
                // The 1e-12 leaves room for rounding, and ASSERT ends the case at the first sample
                // above its bound.
                ASSERT_LE(value, upper + 1e-12) << "level " << level << " box " << b;
            }
            // Coarser boxes may have looser bounds, so only the finest are held to a gap. The best
            // of 300 samples can fall short of the true maximum, hence 0.15 rather than 0.1.
            if (level == SubBoxTable::kLevels) {
                EXPECT_LT(upper - highest, 0.15) << "level " << level << " box " << b;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, SubBoxBound,
    ::testing::Values(TableCase{"Improved_max", Generator::Improved2002, false, {12, 233, 62}},
                      TableCase{"Improved_min", Generator::Improved2002, true, {0, 7, 255}},
                      TableCase{"Lattice_max", Generator::Lattice1985, false, {17, 200, 3}},
                      TableCase{"Lattice_min", Generator::Lattice1985, true, {255, 0, 128}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
