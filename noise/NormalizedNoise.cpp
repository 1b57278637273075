// The normalized front through which the window obtains every noise value,
// and the octave sum over it.

#include "NoiseUnit.h"

#include <cstdint>

#include "Extended.h"
#include "NoiseFormulas.h"
#include "NormalizedSteps.h"

namespace NoiseUnit {

using Platform::Extended;
using Platform::Greater;
using Platform::GreaterOrEqual;

// Clamps the stretched noise value to [0, 1] and averages it over octaves. noise() and opnoise()
// only pass NoiseVersion on to noiseOf() and opnoiseOf(), which do the work. Both depend on the
// window bounds defined here, which the repair inside StretchedValue() may rewrite.
std::int32_t NoiseVersion = kImprovedVersion;
double NoiseRangeLow = 0.0;
double NoiseRangeHigh = 1.0;

namespace {

constexpr std::int32_t kMinOctaves = 1;
constexpr std::int32_t kMaxOctaves = 32;

}  // namespace

std::int32_t ClampedOctaves(std::int32_t octaves) {
    if (octaves < kMinOctaves) return kMinOctaves;
    if (octaves > kMaxOctaves) return kMaxOctaves;
    return octaves;
}

double ClampedPersistence(double persistence) {
    if (!GreaterOrEqual(persistence, 0.0)) return 0.0;
    if (Greater(persistence, 1.0)) return 1.0;
    return persistence;
}

double noise(double x, double y, double z) {
    return noiseOf(NoiseVersion, x, y, z);
}

double opnoise(std::int32_t octaves, double persistence, double x, double y, double z) {
    return opnoiseOf(NoiseVersion, octaves, persistence, x, y, z);
}

double noiseOf(std::int32_t version, double x, double y, double z) {
    double stretched = StretchedValue(version, x, y, z);
    // noiseSlope() makes these two comparisons as well and returns a zero slope where either one
    // clamps, so the two places must change together.
    if (!GreaterOrEqual(stretched, 0.0)) stretched = 0.0;
    if (Greater(stretched, 1.0)) stretched = 1.0;
    return stretched;
}

double opnoiseOf(std::int32_t version, std::int32_t octaves, double persistence, double x, double y,
                 double z) {
    octaves = ClampedOctaves(octaves);
    persistence = ClampedPersistence(persistence);
    double total = 0.0;
    OctaveWeights octave;
    for (std::int32_t k = 1; k <= octaves; ++k) {
        const double f = octave.frequency;
        const double value = noiseOf(version, ScaledByFrequency(x, f), ScaledByFrequency(y, f),
                                     ScaledByFrequency(z, f));
        total =
            Platform::RoundToDouble(Formula::OctaveTotal<Extended>(value, octave.amplitude, total));
        // This comes after the octave is used: it adds the amplitude just applied to amplitudeSum,
        // then scales for the next octave.
        octave.Advance(persistence);
    }
    // With persistence 0.5 and 5 octaves the divisor is 1 + 0.5 + 0.25 + 0.125 + 0.0625 = 1.9375.
    // At least one octave runs, so it is never below 1.
    return Platform::RoundToDouble(Platform::Divide(total, octave.amplitudeSum));
}

}  // namespace NoiseUnit
