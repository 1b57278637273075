#pragma once

// One lattice cell of either noise as a real polynomial in the three
// fractions. Inside a cell both generators are the same sum over the eight
// corners: the corner's gradient dotted with the point's offset from that
// corner, weighted by the fade curve of each fraction (1 - fade towards the
// near side, fade towards the far side). Only the gradients and the fade
// curve differ: the improved noise fades with 6t^5 - 15t^4 + 10t^3 and picks
// gradients such as (1, 1, 0) by hash, the 1985 noise fades with 3t^2 - 2t^3
// and takes its gradients from the table filled on first use.
//
// The cell holds the function exactly: the fractions are real numbers, the
// gradients the exact doubles in the tables. Rounding of the library's own
// evaluation is not part of it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Extremes {

enum class Generator { Improved2002, Lattice1985 };

// Which fractions a coordinate axis covers: [0, 1] for the non-negative side of
// the split, [-1, 0] where truncation toward zero leaves a negative fraction.
enum class Side { NonNegative, Negative };

using Octant = std::array<Side, 3>;
inline constexpr Octant kClassicOctant = {Side::NonNegative, Side::NonNegative, Side::NonNegative};

inline constexpr int kPeriodCells = 256;

// Gradients of the corners (i, j, k), each 0 or 1, stored at i + 2j + 4k.
using CornerGradients = std::array<std::array<double, 3>, 8>;

// The gradients of cell (cx, cy, cz), each 0..255, exactly as the library's
// hashing picks them. The 1985 tables must have been filled (any pPerlin call).
CornerGradients GradientsOf(Generator generator, int cx, int cy, int cz);

// Each corner's gradient is an entry of a small table: one per hash code
// (h mod 16) for the improved noise, one per entry of the 1985 gradient table
// (whose second half repeats the first). A cell is then eight codes.
using CornerCodes = std::array<int, 8>;
using GradientTable = std::vector<std::array<double, 3>>;

// The table, its gradients negated (exactly) for the search of a minimum as
// the maximum of the negated polynomial.
GradientTable GradientTableOf(Generator generator, bool negated);
CornerCodes CodesOf(Generator generator, int cx, int cy, int cz);
CornerGradients GradientsAt(const GradientTable& table, const CornerCodes& codes);

// The cell's value at the fractions (r0, r1, r2) in plain double arithmetic: a
// guide for the search, never a bound.
double ApproximateValue(Generator generator, const CornerGradients& gradients,
                        const std::array<double, 3>& fractions);

// The cell's value at exact double fractions, enclosed with outward rounding.
struct ValueEnclosure {
    double lower;
    double upper;
};
ValueEnclosure EnclosedValue(Generator generator, const CornerGradients& gradients,
                             const std::array<double, 3>& fractions);

// Witness fractions are multiples of this, so that every world coordinate
// built from them, shifted by 4096 or not, is an exact double.
inline constexpr double kWitnessGrid = 0x1p-40;

// A point of the domain as the library sees it: the world coordinates whose
// split gives cell (cx, cy, cz) and the given fractions, exactly. For the 1985
// noise the world coordinate is chosen so that adding the shift of 4096 is
// exact (fractions with at most 40 bits after the point). A fraction of -1,
// which the split gives to the next cell, becomes the nearest one above it.
std::array<double, 3> WorldPoint(Generator generator, const std::array<int, 3>& cell,
                                 const std::array<double, 3>& fractions);

// The library's own value at a world point.
double LibraryValue(Generator generator, const std::array<double, 3>& point);

// "Perlin" or "pPerlin", and the generator of such a name.
std::string FunctionName(Generator generator);

}  // namespace Extremes
