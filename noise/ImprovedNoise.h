#pragma once

// The building blocks of the improved noise of 2002, visible to the lattice
// noise (which shares Lerp) and to the tests. Each operation evaluates its own
// expression with a 64-bit significand and rounds to double once, when it
// returns: the values handed from one step to the next are doubles.

#include <array>
#include <cstdint>

#include "Extended.h"
#include "NoiseFormulas.h"

namespace NoiseUnit {

// The constant permutation of 0..255 that hashes the lattice cells, held as
// 32-bit integers, the width that vector gathers read.
extern const std::array<std::int32_t, 256> ImprovedPerm;

// The quintic fade. Below 0 it goes negative (the truncated split of a
// negative coordinate feeds it fractions in (-1, 0)).
inline double QuinticEase(double t) {
    return Platform::RoundToDouble(Formula::QuinticEase<Platform::Extended>(t));
}

inline double Lerp(double t, double lo, double hi) {
    return Platform::RoundToDouble(Formula::Lerp<Platform::Extended>(t, lo, hi));
}

// Which relative coordinates a gradient adds, and with which signs: the first
// term is dx below 8, else dy; the second is dy below 4, dx at 12 and 14, else
// dz; bit 0 negates the first, bit 1 the second.
struct GradientTerms {
    std::uint8_t first;  // 0: dx, 1: dy, 2: dz
    std::uint8_t second;
    double firstSign;
    double secondSign;
};

inline constexpr std::array<GradientTerms, 16> kGradientTerms = {{
    {0, 1, 1, 1},
    {0, 1, -1, 1},
    {0, 1, 1, -1},
    {0, 1, -1, -1},
    {0, 2, 1, 1},
    {0, 2, -1, 1},
    {0, 2, 1, -1},
    {0, 2, -1, -1},
    {1, 2, 1, 1},
    {1, 2, -1, 1},
    {1, 2, 1, -1},
    {1, 2, -1, -1},
    {1, 0, 1, 1},
    {1, 2, -1, 1},
    {1, 0, 1, -1},
    {1, 2, -1, -1},
}};

// The gradient of a corner hashed to h, dotted with the corner's relative
// coordinates. Only the low four bits of h count; the negations (products
// with -1) are exact and the one sum is the only rounded step. Looked up
// rather than branched on: the hashes are random, so branches would mostly
// be mispredicted.
inline double Grad2002(std::int32_t h, double dx, double dy, double dz) {
    const double relative[3] = {dx, dy, dz};
    const GradientTerms& terms = kGradientTerms[h & 15];
    const Platform::Extended first = relative[terms.first] * terms.firstSign;
    const Platform::Extended second = relative[terms.second] * terms.secondSign;
    return Platform::RoundToDouble(first + second);
}

// A coordinate split by truncation toward zero, not by floor: a negative
// coordinate keeps the cell of its truncated value and a negative fraction.
struct CellSplit {
    std::int32_t cell;  // the low eight bits of the integer part
    double fraction;    // exact: the coordinate minus its integer part
};

inline CellSplit SplitCoordinate(double coordinate) {
    const std::int64_t whole = Platform::TruncToInt64(coordinate);
    // Both operands and their difference are exact doubles, so plain double
    // subtraction already gives the exact fraction.
    return {static_cast<std::int32_t>(whole & 255), coordinate - static_cast<double>(whole)};
}

// The hashes of a cell's eight corners, the corner (i, j, k) at index
// i + 2j + 4k: the x cell is looked up first, y is added to its entry, then z.
// Inlined, as the value's speed depends on it.
[[gnu::always_inline]] inline std::array<std::int32_t, 8> ImprovedCornerHashes(std::int32_t cx,
                                                                               std::int32_t cy,
                                                                               std::int32_t cz) {
    const auto hash = [](std::int32_t index) { return ImprovedPerm[index & 255]; };
    const std::int32_t a = hash(cx) + cy;
    const std::int32_t aa = hash(a) + cz;
    const std::int32_t ab = hash(a + 1) + cz;
    const std::int32_t b = hash(cx + 1) + cy;
    const std::int32_t ba = hash(b) + cz;
    const std::int32_t bb = hash(b + 1) + cz;
    return {hash(aa),     hash(ba),     hash(ab),     hash(bb),
            hash(aa + 1), hash(ba + 1), hash(ab + 1), hash(bb + 1)};
}

}  // namespace NoiseUnit
