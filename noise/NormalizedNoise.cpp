// The normalized front through which the window obtains every noise value,
// and the octave sum over it.

#include "NoiseUnit.h"

#include <cmath>
#include <cstdint>

#include "Extended.h"
#include "NoiseFormulas.h"

namespace NoiseUnit {

using Platform::Extended;
using Platform::Greater;
using Platform::GreaterOrEqual;

std::int32_t NoiseVersion = kImprovedVersion;
double NoiseRangeLow = 0.0;
double NoiseRangeHigh = 1.0;

namespace {

constexpr std::int32_t kMinOctaves = 1;
constexpr std::int32_t kMaxOctaves = 32;

// Restores 0 <= low < high <= 1, writing each bound back as soon as a rule
// changes it (so a repair already made stays when a later comparison fails).
// A rule fires only on bounds that break the invariant, so valid bounds are
// only read and evaluations running in several threads do not race on them.
void RepairWindow() {
    if (!GreaterOrEqual(NoiseRangeLow, 0.0)) NoiseRangeLow = 0.0;
    if (Greater(NoiseRangeHigh, 1.0)) NoiseRangeHigh = 1.0;
    if (GreaterOrEqual(NoiseRangeLow, NoiseRangeHigh)) {
        NoiseRangeLow = 0.0;
        NoiseRangeHigh = 1.0;
    }
}

// The improved noise is evaluated on the absolute values of the coordinates;
// a negative zero is left as it is.
double Folded(double coordinate) {
    return GreaterOrEqual(coordinate, 0.0) ? coordinate : -coordinate;
}

// The frequency is a power of two, so the product is exact and plain double
// multiplication gives the extended product's value; the one thing left to
// check is a coordinate scaled beyond the double range, an overflow.
double ScaledByFrequency(double coordinate, double frequency) {
    const double scaled = coordinate * frequency;
    if (std::isinf(scaled) && !std::isinf(coordinate)) [[unlikely]]
        Platform::RaiseOverflow();
    return scaled;
}

}  // namespace

double noise(double x, double y, double z) {
    return noiseOf(NoiseVersion, x, y, z);
}

double opnoise(std::int32_t octaves, double persistence, double x, double y, double z) {
    return opnoiseOf(NoiseVersion, octaves, persistence, x, y, z);
}

double noiseOf(std::int32_t version, double x, double y, double z) {
    RepairWindow();
    const double raw =
        version == kImprovedVersion ? Perlin(Folded(x), Folded(y), Folded(z)) : pPerlin(x, y, z);
    const double mapped = Platform::RoundToDouble(Formula::MappedToUnit<Extended>(raw));
    double stretched = Platform::RoundToDouble(Platform::Divide(
        Extended{mapped} - NoiseRangeLow, Extended{NoiseRangeHigh} - NoiseRangeLow));
    if (!GreaterOrEqual(stretched, 0.0)) stretched = 0.0;
    if (Greater(stretched, 1.0)) stretched = 1.0;
    return stretched;
}

double opnoiseOf(std::int32_t version, std::int32_t octaves, double persistence, double x, double y,
                 double z) {
    if (octaves < kMinOctaves)
        octaves = kMinOctaves;
    else if (octaves > kMaxOctaves)
        octaves = kMaxOctaves;
    if (!GreaterOrEqual(persistence, 0.0))
        persistence = 0.0;
    else if (Greater(persistence, 1.0))
        persistence = 1.0;

    double total = 0.0;
    double amplitudeSum = 0.0;
    double amplitude = 1.0;
    double frequency = 1.0;
    for (std::int32_t octave = 1; octave <= octaves; ++octave) {
        const double value =
            noiseOf(version, ScaledByFrequency(x, frequency), ScaledByFrequency(y, frequency),
                    ScaledByFrequency(z, frequency));
        total = Platform::RoundToDouble(Formula::OctaveTotal<Extended>(value, amplitude, total));
        amplitudeSum = Platform::RoundToDouble(Extended{amplitudeSum} + amplitude);
        amplitude = Platform::RoundToDouble(Extended{amplitude} * persistence);
        frequency *= 2;
    }
    return Platform::RoundToDouble(Platform::Divide(total, amplitudeSum));
}

}  // namespace NoiseUnit
