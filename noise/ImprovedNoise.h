#pragma once

// The building blocks of the improved noise of 2002, visible to the lattice
// noise (which shares Lerp) and to the tests. Each operation evaluates its own
// expression with a 64-bit significand and rounds to double once, when it
// returns: the values handed from one step to the next are doubles.

#include <array>
#include <cstdint>

#include "Extended.h"

namespace NoiseUnit {

// The constant permutation of 0..255 that hashes the lattice cells.
extern const std::array<std::uint8_t, 256> ImprovedPerm;

// 6t^5 - 15t^4 + 10t^3, in the order: times 6, minus 15, times t, plus 10,
// then times t three times. Below 0 it goes negative (the truncated split of a
// negative coordinate feeds it fractions in (-1, 0)).
inline double QuinticEase(double t) {
    const Platform::Extended e = t;
    return Platform::RoundToDouble(((e * 6 - 15) * e + 10) * e * e * e);
}

// (hi - lo) * t + lo: weight 0 gives lo exactly, weights outside [0, 1]
// extrapolate.
inline double Lerp(double t, double lo, double hi) {
    return Platform::RoundToDouble((Platform::Extended{hi} - lo) * t + lo);
}

// The gradient of a corner hashed to h, dotted with the corner's relative
// coordinates. Only the low four bits of h count; the negations are exact and
// the one sum is the only rounded step.
inline double Grad2002(std::int32_t h, double dx, double dy, double dz) {
    const std::int32_t low4 = h & 15;
    const double u = low4 < 8 ? dx : dy;
    const double v = low4 < 4 ? dy : (low4 == 12 || low4 == 14 ? dx : dz);
    const Platform::Extended first = (low4 & 1) ? -u : u;
    const Platform::Extended second = (low4 & 2) ? -v : v;
    return Platform::RoundToDouble(first + second);
}

}  // namespace NoiseUnit
