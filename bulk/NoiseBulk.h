#pragma once

// Bulk evaluation of the noise functions along a row of points: the exact
// values, and the decisions that need only some of them exactly (the lowest
// and highest value, the colour bin of each value). Decisions are made on a
// fast plain-double evaluation, vectorized across the row, whose distance from
// the exact value is bounded; a sample is evaluated exactly only where the
// bound leaves the decision open, so every result equals the exact one.
//
// Every function here is safe on several threads at once once the 1985 tables
// are filled (Prepare() does that on the calling thread). They read the noise
// unit's settings (the normalization window, the lattice dimension) and never
// write them. Faults are those of the noise unit, raised at the first sample
// (in row order) whose exact evaluation faults.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "NoiseGradient.h"

namespace NoiseBulk {

// The raw noise of 2002, the raw noise of 1985, the normalized noise and the
// octave sum opnoise(5, 0.5, ...).
enum class Function { Perlin, pPerlin, Noise, OctaveNoise };
enum class Axis { X, Y, Z };

// The points of a row: (x, y, z) with the coordinate `axis` replaced by each t
// in turn.
struct Line {
    double x, y, z;
    Axis axis;
};

// Fills the 1985 tables (if no pPerlin() call has yet) and repairs the
// normalization window, on the calling thread, so that later calls from
// several threads only read shared state.
void Prepare();

// Exact values, bit-identical to the noise unit's functions (Noise and
// OctaveNoise under `version`, as NoiseUnit::noiseOf and opnoiseOf give them).
// `out` must be as long as `t`.
void ExactRow(Function, std::int32_t version, const Line&, std::span<const double> t,
              std::span<double> out);

// Exact gradients, bit-identical to the noise unit's (NoiseUnit::PerlinGradient,
// pPerlinGradient, noiseGradientOf and opnoiseGradientOf(version, 5, 0.5, ...)):
// three doubles a sample, x, y, z. Faults as ExactRow raises them, at the
// first faulting sample in row order, with every sample before it written.
// `out` must be as long as `t`.
void GradientRow(Function, std::int32_t version, const Line&, std::span<const double> t,
                 std::span<NoiseUnit::Gradient> out);

// Fast gradients on plain doubles (three a sample, as GradientRow's),
// vectorized across the row as the fast values are, and for each sample a
// bound b with |fast - exact| <= b on every component, exact being
// GradientRow's gradient; b is +infinity where the fast pass does not cover
// the sample (settings other than the program's, noise() near its clamp,
// coordinates beyond 2^30, the raw improved noise below 0 and the lattice
// noise below -4096 in any octave, lattice shifts that plain double could
// round otherwise), and there the fast gradient is 0 and means nothing.
// Never faults. `gradient` and `bound` must be as long as `t`.
void FastGradientRow(Function, std::int32_t version, const Line&, std::span<const double> t,
                     std::span<NoiseUnit::Gradient> gradient, std::span<double> bound);

// The bound FastGradientRow gives every sample it covers of a function of
// `version` (Perlin and pPerlin ignore it).
double FastGradientBound(Function, std::int32_t version);

// Lowest and highest exact value over the row with their indices; the first
// met wins (strict < and >). An empty row gives low +infinity, high -infinity
// and indices 0.
struct RowExtremes {
    double low;
    std::size_t lowIndex;
    double high;
    std::size_t highIndex;
};
RowExtremes ExtremesOfRow(Function, std::int32_t version, const Line&, std::span<const double> t);

// The same, continuing from extremes already met: a sample replaces `start`'s
// low or high only when strictly lower or higher, so `start` wins ties.
RowExtremes ExtremesOfRow(Function, std::int32_t version, const Line&, std::span<const double> t,
                          const RowExtremes& start);

// The colour bin of each sample's exact value against ascending boundaries:
// how many boundaries are <= the value. Decided by the fast value unless a
// boundary lies within its bound, then by the exact value. `bins` must be as
// long as `t`.
void BinRow(Function, std::int32_t version, const Line&, std::span<const double> t,
            std::span<const double> boundaries, std::span<std::uint16_t> bins);

// BinRow and ExtremesOfRow (from an empty start) in one pass over the fast
// values, as a plane's rows want them.
RowExtremes BinRowWithExtremes(Function, std::int32_t version, const Line&,
                               std::span<const double> t, std::span<const double> boundaries,
                               std::span<std::uint16_t> bins);

// The instruction set chosen at run time for the fast evaluation, e.g.
// "AVX3", "AVX2", "SSSE3".
std::string_view InstructionSet();

}  // namespace NoiseBulk
