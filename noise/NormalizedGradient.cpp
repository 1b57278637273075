// The gradients of the normalized noise and of the octave sum.

#include <cstdint>

#include "ExtendedGradients.h"
#include "NoiseUnit.h"
#include "NormalizedSteps.h"

namespace NoiseUnit {

using Platform::Extended;
using Platform::Greater;
using Platform::GreaterOrEqual;

namespace {

// The fold's chain factor: -1 where the fold negates the coordinate.
Extended FoldSign(double coordinate) {
    return coordinate >= 0 ? 1 : -1;
}

}  // namespace

ExtendedSlope noiseSlope(std::int32_t version, double x, double y, double z) {
    // The value's own steps first: they raise its faults and decide the clamp
    // on the stretched value as the value computes it.
    const double stretched = StretchedValue(version, x, y, z);
    if (!GreaterOrEqual(stretched, 0.0) || Greater(stretched, 1.0)) return {0, 0, 0};

    ExtendedSlope raw;
    if (version == kImprovedVersion) {
        raw = PerlinSlope(Folded(x), Folded(y), Folded(z));
        raw = {raw.dx * FoldSign(x), raw.dy * FoldSign(y), raw.dz * FoldSign(z)};
    } else {
        raw = pPerlinSlope(x, y, z);
    }
    // d/d raw of ((raw + 1) / 2 - low) / (high - low); the divisor is
    // positive once the window is repaired.
    const Extended divisor = (Extended{NoiseRangeHigh} - NoiseRangeLow) * 2;
    return {raw.dx / divisor, raw.dy / divisor, raw.dz / divisor};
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
