#pragma once

// The lattice noise of 1985: its tables, the fixed random sequence that fills
// them on first use, and the small operations of the three variants, visible
// to the tests. As in the improved noise, every operation evaluates its own
// expression with a 64-bit significand and rounds to double once, when it
// returns or stores.

#include <array>
#include <cmath>
#include <cstdint>

#include "Extended.h"
#include "NoiseFormulas.h"

namespace NoiseUnit {

// 256 cells, then a repeat of the first 258 entries, so that a cell index plus
// a table entry (at most 510) never needs wrapping.
inline constexpr int kLatticeCells = 256;
inline constexpr int kLatticeTableSize = 2 * kLatticeCells + 2;

// The range of every draw of the fill, and how many draws the fill makes: six
// per cell for the gradients, one per cell for the shuffle.
inline constexpr std::uint32_t kLatticeDrawRange = 512;
inline constexpr int kLatticeFillDraws = 7 * kLatticeCells;

extern std::array<std::int32_t, kLatticeTableSize> LatticePerm;
extern std::array<double, kLatticeTableSize> LatticeGrad1;
extern std::array<std::array<double, 2>, kLatticeTableSize> LatticeGrad2;
extern std::array<std::array<double, 3>, kLatticeTableSize> LatticeGrad3;

// 1 until the first pPerlin() call, which clears it and fills the tables.
extern std::int32_t LatticeNeedInit;

// The state of the random generator: 0 at start, never seeded, so the tables
// are the same in every run.
extern std::uint32_t RandomState;

// One step of the linear congruential generator, scaled to 0..range-1 by the
// high half of the 64-bit product.
std::uint32_t RandomDraw(std::uint32_t range);

// Fills the four tables from the random sequence (kLatticeFillDraws draws).
void InitLatticeTables();

// Scales a vector in place to unit length, dividing each component by the
// length (held as a double).
void Normalize2(double& c0, double& c1);
void Normalize3(double& c0, double& c1, double& c2);

// One coordinate split into two wrapped cell indices and two signed fractions.
struct LatticeSplit {
    std::int32_t b0;
    std::int32_t b1;
    double r0;
    double r1;
};

// Shifts the coordinate by 4096 and truncates toward zero, so below -4096 the
// fractions turn negative: r0 in (-1, 0], r1 in (-2, -1].
//
// Plain double arithmetic is used only where it gives the extended result
// rounded, bit for bit: from |w| >= 4 on, w has no bits below 2^-50, so the
// exact sum w + 4096 fits in a 64-bit significand and is rounded only once
// either way. Closer to zero the extended sum may round bits away first (for
// w = 1 + 2^-41 + 2^-52 it gives 4097, plain double 4097 + 2^-40).
inline LatticeSplit LatticeSetup(double w) {
    const double t =
        std::fabs(w) >= 4 ? w + 4096 : Platform::RoundToDouble(Platform::Extended{w} + 4096);
    const std::int64_t n = Platform::TruncToInt64(t);
    const std::int32_t b0 = static_cast<std::int32_t>(n & 255);
    // t and its integer part are exact doubles, and so is their difference.
    const double r0 = t - static_cast<double>(n);
    // r0 is a multiple of 2^-52 (of 2^-41 when |t| < 1, as w is then near
    // -4096), so r0 - 1 is exact in double, as it is in extended.
    return {b0, (b0 + 1) & 255, r0, r0 - 1};
}

inline double CubicEase(double t) {
    return Platform::RoundToDouble(Formula::CubicEase<Platform::Extended>(t));
}

// The products and the sums stay extended; only the dot product is rounded.
inline double GradDot2(std::int32_t k, double rx, double ry) {
    return Platform::RoundToDouble(Platform::Extended{rx} * LatticeGrad2[k][0] +
                                   Platform::Extended{ry} * LatticeGrad2[k][1]);
}

inline double GradDot3(std::int32_t k, double rx, double ry, double rz) {
    const auto& g = LatticeGrad3[k];
    return Platform::RoundToDouble(Formula::Dot3<Platform::Extended>(rx, ry, rz, g[0], g[1], g[2]));
}

// The hashes of the four corners of a cell in the x-y plane: x drives the
// outer lookup and y is added to its entry before the second one.
struct PlaneHashes {
    std::int32_t b00, b10, b01, b11;
};

inline PlaneHashes HashPlane(const LatticeSplit& sx, const LatticeSplit& sy) {
    const std::int32_t i = LatticePerm[sx.b0];
    const std::int32_t j = LatticePerm[sx.b1];
    return {LatticePerm[i + sy.b0], LatticePerm[j + sy.b0], LatticePerm[i + sy.b1],
            LatticePerm[j + sy.b1]};
}

// Clears LatticeNeedInit and fills the tables if no call has done so yet.
void FillLatticeTablesOnFirstUse();

// The three variants read the tables as they are; only pPerlin() fills them.
double pPerlin1(double x);
double pPerlin2(double x, double y);
double pPerlin3(double x, double y, double z);

}  // namespace NoiseUnit
