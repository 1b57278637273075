#pragma once

// The bound on the distance between a fast value and the exact value, and the
// inputs it covers.
//
// Both paths evaluate the same formulas (noise/NoiseFormulas.h) on the same
// inputs: the splits of a coordinate into cell and fraction are exact and
// equal in both (the lattice shift is checked lane by lane where it could
// differ), so the cells, the hashes and the gradients from the tables are the
// same, and the fractions, their complements and the octave-scaled
// coordinates are the same doubles. The paths differ only in rounding: the
// fast one rounds every operation to double; the exact one keeps a 64-bit
// significand through each step of the noise unit and rounds to double where
// the step returns. Let R be the value of a quantity computed without any
// rounding from those common inputs. Then |fast - exact| <= |fast - R| +
// |exact - R|, and each term is bounded by following the formulas:
//
//   - Every quantity carries m >= |R|, and f and e, bounds on the distance of
//     the fast and the exact value from R.
//   - A sum or difference of a and b: m = ma + mb; before rounding the
//     distance is at most fa + fb; rounding to nearest adds at most
//     u * (m + fa + fb) + eta, with u = 2^-53 for the fast path, 2^-64 for the
//     exact one (extended), and eta = 2^-1074 for an underflow to a subnormal.
//   - A product: m = ma * mb; before rounding ma * fb + mb * fa + fa * fb.
//   - A quotient by a constant c >= 1: m = ma / c; before rounding fa / c.
//   - Where the exact path stores a double, its distance grows by
//     2^-53 * (m + e) + eta; the fast value is a double already.
//   - The clamps of the normalized noise to [0, 1] move neither value farther
//     from the clamped R.
//
// The magnitudes the inputs allow: the fractions lie in [0, 1) and their
// complements (fraction - 1) in [-1, 0) when the coordinates are not negative
// (the narrow case; for the lattice noise: not below -4096, where its shifted
// coordinate turns negative). Otherwise (the wide case) a fraction lies in
// (-1, 1) and a complement in (-2, 1). The lattice gradients' components lie
// in [-1, 1]: each is a component divided by the length, and the length,
// rounded up or down from a square root that is at least the component's
// magnitude, cannot fall below that magnitude (it is a double itself).
// Where the formulas' own magnitudes overstate a value, the known range is
// used instead: the quintic fade maps [0, 1] onto [0, 1] and (-1, 0] onto
// [-31, 0], increasing; the cubic fade maps [0, 1] onto [0, 1] and (-1, 0]
// onto [0, 5]; a blend with weight in [0, 1] lies between its ends.
//
// The bound below is this computation carried out by running the formulas on
// the type Deviation. Its own few hundred roundings change it by a relative
// amount below 2^-40; the final factor 1 + 2^-20 covers them.
//
// Covered inputs: every coordinate (after octave scaling) of magnitude at most
// 2^30, so no coordinate can fault, cell indices fit 32 bits and the scaling
// cannot overflow; the lattice noise of three dimensions with its tables
// filled; the normalization window [0, 1].

#include <algorithm>
#include <cstdint>

#include "NoiseBulk.h"
#include "NoiseFormulas.h"
#include "NoiseUnit.h"

namespace NoiseBulk {

inline constexpr double kLargestCoordinate = 0x1p30;

namespace ErrorAnalysis {

inline constexpr double kDoubleUnit = 0x1p-53;
inline constexpr double kExtendedUnit = 0x1p-64;
inline constexpr double kUnderflow = 0x1p-1074;

struct Deviation {
    double m;  // bound on the magnitude of the unrounded value R
    double f;  // bound on |fast value - R|
    double e;  // bound on |exact value - R|
};

constexpr Deviation Exactly(double magnitude) {
    return {magnitude, 0, 0};
}

constexpr Deviation Rounded(double m, double f, double e) {
    return {m, f + kDoubleUnit * (m + f) + kUnderflow, e + kExtendedUnit * (m + e) + kUnderflow};
}

constexpr Deviation operator+(Deviation a, Deviation b) {
    return Rounded(a.m + b.m, a.f + b.f, a.e + b.e);
}
constexpr Deviation operator-(Deviation a, Deviation b) {
    return a + b;
}
constexpr Deviation operator*(Deviation a, Deviation b) {
    return Rounded(a.m * b.m, a.m * b.f + b.m * a.f + a.f * b.f, a.m * b.e + b.m * a.e + a.e * b.e);
}
constexpr Deviation operator/(Deviation a, double c) {
    return Rounded(a.m / c, a.f / c, a.e / c);
}
constexpr Deviation operator+(Deviation a, double c) {
    return a + Exactly(c < 0 ? -c : c);
}
constexpr Deviation operator-(Deviation a, double c) {
    return a + Exactly(c < 0 ? -c : c);
}
constexpr Deviation operator*(Deviation a, double c) {
    return a * Exactly(c < 0 ? -c : c);
}
constexpr Deviation operator-(double c, Deviation a) {
    return a - c;
}
constexpr Deviation operator*(double c, Deviation a) {
    return a * c;
}

// The exact path stores its value as a double.
constexpr Deviation Stored(Deviation a) {
    return {a.m, a.f, a.e + kDoubleUnit * (a.m + a.e) + kUnderflow};
}

// A known range of R narrower than the formulas' magnitudes show.
constexpr Deviation Within(Deviation a, double magnitude) {
    return {std::min(a.m, magnitude), a.f, a.e};
}

// A blend: with the weight in [0, 1] it lies between its ends.
constexpr Deviation Blend(bool convex, Deviation t, Deviation lo, Deviation hi) {
    const Deviation blend = Stored(NoiseUnit::Formula::Lerp(t, lo, hi));
    return convex ? Within(blend, std::max(lo.m, hi.m)) : blend;
}

// The improved noise: fractions, complements, fades, eight gradient sums and
// seven blends, with the magnitudes of the narrow or the wide case.
constexpr Deviation Perlin(bool narrow) {
    const Deviation fraction = Exactly(1);
    const Deviation complement = Stored(fraction - 1);
    const Deviation complementRange = Within(complement, narrow ? 1 : 2);
    const Deviation fade =
        Within(Stored(NoiseUnit::Formula::QuinticEase(fraction)), narrow ? 1 : 31);
    // The signs are exact products; the sum is the rounded step.
    const Deviation gradient = Stored(complementRange + complementRange);
    const Deviation edge = Blend(narrow, fade, gradient, gradient);
    const Deviation face = Blend(narrow, fade, edge, edge);
    return Blend(narrow, fade, face, face);
}

// The lattice noise of three dimensions: offsets r0 and r1 = r0 - 1 (exact in
// both paths), cubic fades, dot products with unit gradients, seven blends.
constexpr Deviation Lattice(bool narrow) {
    const Deviation offset = Exactly(narrow ? 1 : 2);
    const Deviation fade =
        Within(Stored(NoiseUnit::Formula::CubicEase(Exactly(1))), narrow ? 1 : 5);
    const Deviation component = Exactly(1);
    const Deviation dot =
        Stored(NoiseUnit::Formula::Dot3(offset, offset, offset, component, component, component));
    const Deviation edge = Blend(narrow, fade, dot, dot);
    const Deviation face = Blend(narrow, fade, edge, edge);
    return Blend(narrow, fade, face, face);
}

// The normalized noise: mapped onto [0, 1], clamped.
constexpr Deviation Normalized(Deviation raw) {
    return Within(Stored(NoiseUnit::Formula::MappedToUnit(raw)), 1);
}

// The octaves of amplitude 1, 1/2, 1/4, ... (exact), each total stored, then
// the quotient by the sum of the amplitudes (exact, at least 1), stored.
constexpr Deviation Octaves(Deviation noise) {
    static_assert(NoiseUnit::kStandardPersistence == 0.5);
    Deviation total = Exactly(0);
    double amplitude = 1;
    double amplitudeSum = 0;
    for (int octave = 0; octave < NoiseUnit::kStandardOctaves; ++octave) {
        total = Stored(NoiseUnit::Formula::OctaveTotal(noise, Exactly(amplitude), total));
        amplitudeSum += amplitude;
        amplitude /= 2;
    }
    return Stored(total / amplitudeSum);
}

constexpr double Bound(Deviation d) {
    return (d.f + d.e) * (1 + 0x1p-20);
}

}  // namespace ErrorAnalysis

// The bounds of one function: for the narrow and for the wide magnitudes.
struct FastBounds {
    double narrow;
    double wide;
};

constexpr FastBounds BoundsOf(Function function, bool improved) {
    using namespace ErrorAnalysis;
    const auto raw = [&](bool narrow) { return improved ? Perlin(narrow) : Lattice(narrow); };
    switch (function) {
        case Function::Perlin:
            return {Bound(Perlin(true)), Bound(Perlin(false))};
        case Function::pPerlin:
            return {Bound(Lattice(true)), Bound(Lattice(false))};
        case Function::Noise:
            return {Bound(Normalized(raw(true))), Bound(Normalized(raw(false)))};
        default:
            return {Bound(Octaves(Normalized(raw(true)))), Bound(Octaves(Normalized(raw(false))))};
    }
}

}  // namespace NoiseBulk
