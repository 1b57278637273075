// The gradients of the normalized noise and of the octave sum.

#include <cstdint>

#include "ExtendedGradients.h"
#include "NoiseFormulas.h"
#include "NoiseUnit.h"
#include "NormalizedSteps.h"

namespace NoiseUnit {

using Platform::Extended;
using Platform::Greater;
using Platform::GreaterOrEqual;

namespace {

// A slope component through the fold: negated where the fold negates the
// coordinate.
Extended ThroughFold(Extended slope, double coordinate) {
    return coordinate >= 0 ? slope : -slope;
}

// How far the mapped value (raw + 1) / 2 as the cell's extended polynomial
// gives it must lie inside the window for the stored value, which rounds
// every step, to lie strictly inside too: far above their difference (below
// 2^-30), far below the width of any window worth looking at.
constexpr Extended kClampMargin = 0x1p-24L;

}  // namespace

ExtendedSlope noiseSlope(std::int32_t version, double x, double y, double z) {
    // The steps of the value, in its order, meeting the same faults: the
    // window repaired, the coordinates folded (comparisons that fault on a
    // NaN) and split.
    RepairWindow();
    const bool improved = version == kImprovedVersion;
    const CellAtPoint raw =
        improved ? PerlinCell(Folded(x), Folded(y), Folded(z)) : pPerlinCell(x, y, z);

    // The clamp is decided on the stretched value as the value computes it;
    // that value is needed only where the polynomial's value lies near an end
    // of the window.
    const Extended mapped = Formula::MappedToUnit(raw.value);
    if (!(mapped - NoiseRangeLow >= kClampMargin && NoiseRangeHigh - mapped >= kClampMargin)) {
        const double stretched = StretchedValue(version, x, y, z);
        if (!GreaterOrEqual(stretched, 0.0) || Greater(stretched, 1.0)) return {0, 0, 0};
    }

    // d/d raw of ((raw + 1) / 2 - low) / (high - low); the width is positive
    // once the window is repaired, and for the usual window [0, 1] the
    // factor is the exact 1/2, with no division.
    const Extended width = Extended{NoiseRangeHigh} - NoiseRangeLow;
    const Extended scale = width == 1 ? 0.5L : 1 / (width * 2);
    const ExtendedSlope& s = raw.slope;
    if (improved)
        return {ThroughFold(s.dx, x) * scale, ThroughFold(s.dy, y) * scale,
                ThroughFold(s.dz, z) * scale};
    return {s.dx * scale, s.dy * scale, s.dz * scale};
}

Gradient noiseGradientOf(std::int32_t version, double x, double y, double z) {
    return StoredGradient(noiseSlope(version, x, y, z));
}

Gradient opnoiseGradientOf(std::int32_t version, std::int32_t octaves, double persistence, double x,
                           double y, double z) {
    octaves = ClampedOctaves(octaves);
    persistence = ClampedPersistence(persistence);
    ExtendedSlope total{0, 0, 0};
    OctaveWeights octave;
    for (std::int32_t k = 1; k <= octaves; ++k) {
        const double f = octave.frequency;
        const ExtendedSlope slope = noiseSlope(version, ScaledByFrequency(x, f),
                                               ScaledByFrequency(y, f), ScaledByFrequency(z, f));
        // The octave's coordinates are the point's times its frequency, so
        // its slope counts that many times; amplitude times a power of two
        // is exact.
        const Extended weight = Extended{octave.amplitude} * f;
        total = {total.dx + weight * slope.dx, total.dy + weight * slope.dy,
                 total.dz + weight * slope.dz};
        octave.Advance(persistence);
    }
    const Extended sum = octave.amplitudeSum;
    return StoredGradient({total.dx / sum, total.dy / sum, total.dz / sum});
}

}  // namespace NoiseUnit
