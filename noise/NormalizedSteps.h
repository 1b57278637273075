#pragma once

// The steps that noise() and opnoise() share with their gradients: the window
// repair, the fold of the improved version, the stretch before the clamp, the
// clamped octave settings and the octave weights. One definition, so that a
// gradient meets the same comparisons, in the same order, as the value it is
// the slope of, and raises the same faults.

#include <cmath>
#include <cstdint>

#include "Extended.h"
#include "NoiseFormulas.h"
#include "NoiseUnit.h"

namespace NoiseUnit {

// Restores 0 <= low < high <= 1, writing each bound back as soon as a rule
// changes it (so a repair already made stays when a later comparison fails).
// A rule fires only on bounds that break the invariant, so valid bounds are
// only read and evaluations running in several threads do not race on them.
inline void RepairWindow() {
    using Platform::Greater, Platform::GreaterOrEqual;
    if (!GreaterOrEqual(NoiseRangeLow, 0.0)) NoiseRangeLow = 0.0;
    if (Greater(NoiseRangeHigh, 1.0)) NoiseRangeHigh = 1.0;
    if (GreaterOrEqual(NoiseRangeLow, NoiseRangeHigh)) {
        NoiseRangeLow = 0.0;
        NoiseRangeHigh = 1.0;
    }
}

// The improved noise is evaluated on the absolute values of the coordinates;
// a negative zero is left as it is.
inline double Folded(double coordinate) {
    return Platform::GreaterOrEqual(coordinate, 0.0) ? coordinate : -coordinate;
}

// noise() before its clamp: the window repaired, the raw value of the version
// (improved on the folded coordinates), mapped onto [0, 1] and stretched.
inline double StretchedValue(std::int32_t version, double x, double y, double z) {
    using Platform::Extended;
    RepairWindow();
    const double raw =
        version == kImprovedVersion ? Perlin(Folded(x), Folded(y), Folded(z)) : pPerlin(x, y, z);
    const double mapped = Platform::RoundToDouble(Formula::MappedToUnit<Extended>(raw));
    return Platform::RoundToDouble(Platform::Divide(Extended{mapped} - NoiseRangeLow,
                                                    Extended{NoiseRangeHigh} - NoiseRangeLow));
}

// The octave count clamped to 1..32 and the persistence to [0, 1].
std::int32_t ClampedOctaves(std::int32_t octaves);
double ClampedPersistence(double persistence);

// The frequency is a power of two, so the product is exact and plain double
// multiplication gives the extended product's value; the one thing left to
// check is a coordinate scaled beyond the double range, an overflow.
inline double ScaledByFrequency(double coordinate, double frequency) {
    const double scaled = coordinate * frequency;
    if (std::isinf(scaled) && !std::isinf(coordinate)) [[unlikely]]
        Platform::RaiseOverflow();
    return scaled;
}

// The amplitude and frequency of the current octave and the sum of the
// amplitudes before it; Advance() moves to the next octave. The amplitude is
// formed by repeated multiplication, each product rounded to double.
struct OctaveWeights {
    double amplitude = 1.0;
    double frequency = 1.0;
    double amplitudeSum = 0.0;

    void Advance(double persistence) {
        amplitudeSum = Platform::RoundToDouble(Platform::Extended{amplitudeSum} + amplitude);
        amplitude = Platform::RoundToDouble(Platform::Extended{amplitude} * persistence);
        frequency *= 2;
    }
};

}  // namespace NoiseUnit
