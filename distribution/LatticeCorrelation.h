#pragma once

// The correlation of a raw noise with itself at 2^k times the frequency,
// averaged over a period: E[r(x) r(2^k x)], k = 0 giving the mean square.
//
// Written as a sum over lattice points P of g_P . (x - P) times a weight
// along each axis (see AxisIntegrals.h), the product r(x) r(2^k x) integrates
// to a sum over pairs of a coarse point P and a fine point Q of
// g_P[a] g_Q[b] times three one-axis integrals that depend only on
// d = Q - 2^k P, one axis at a time. As the gradients repeat every period,
// the fine gradient at 2^k P + d depends on P only modulo period / 2^k, so
// the coarse gradients are first summed over each such residue.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AxisIntegrals.h"
#include "CellPolynomial.h"

namespace Distribution {

// The gradients of one period of lattice points: an entry of a small table
// per point, the index x slowest, z fastest.
struct GradientField {
    int period = 0;
    std::vector<std::uint8_t> codes;
    std::vector<std::array<double, 3>> table;
    // Every component is an integer: the sums are then exact.
    bool integral = false;

    const std::array<double, 3>& At(int x, int y, int z) const {
        const auto wrap = [&](int i) { return ((i % period) + period) % period; };
        return table[codes[(std::size_t(wrap(x)) * period + wrap(y)) * period + wrap(z)]];
    }
};

// The field of a generator of the noise unit.
GradientField FieldOf(Extremes::Generator generator);

// A rational enclosure [lower, upper]; lower == upper when exact.
struct Enclosure {
    Rational lower;
    Rational upper;
};

// E[r(x) r(2^k x)] over a period (k >= 0, 2^k dividing the period), for the
// given fade. Exact for an integral field; otherwise enclosed with a bound of
// the rounding of the sums, which run with a 64-bit significand. Throws
// Platform::Stopped soon after `stop` is raised.
Enclosure OctaveCorrelation(const GradientField& field, Extremes::Generator fade, int k,
                            int threads, const std::atomic<bool>* stop = nullptr);

}  // namespace Distribution
