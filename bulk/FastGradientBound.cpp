// The bound of the fast gradient (FastGradient.cpp) on its distance from the
// exact one.
//
// The fast path evaluates the same formulas (noise/GradientFormulas.h) on the
// same inputs as the noise unit's gradient: the splits are exact and equal
// (the lattice shift is checked lane by lane where plain double could round
// it otherwise, as the value pass does), so the cells, hashes, gradient
// vectors and fractions are the same, and the octaves' coordinates are the
// same doubles (scaling by a power of two is exact where it cannot overflow).
// Let D be a component of the cell polynomial's derivative computed without
// rounding from those inputs and M the same derivative on magnitudes. Then
//
//   |fast - exact| <= |fast - D| + |exact - D|
//                  <= F + 2^-53 |D| + 2^-56 M <= F + 2^-53 m + 2^-56 M,
//
// the second term the noise unit's stated bound on its gradient, F a bound on
// |fast - D| and m >= |D|. F and m are what FastBound.h's Deviation carries
// (its f and m) when the formulas run on it from fractions in [0, 1): each
// rounded step adds 2^-53 of its magnitude and error, plus 2^-1074 for an
// underflow, and every blend, its weight in [0, 1], lies between its ends.
// Fractions lie in [0, 1) where the coordinates do not go below the cell
// faces' jumps: the improved noise's coordinates >= 0 (always, once folded),
// the lattice noise's at or above -4096 (its shifted coordinate >= 0);
// elsewhere the fast gradient is not covered.
//
// The inputs of each version:
//
// - 2002: the complements fraction - 1 rounded in the fast path (in
//   [-1, 0]); the quintic fade in [0, 1], its slope 30 (t (t - 1))^2 in
//   [0, 30/16]; each corner value one rounded sum of two relative
//   coordinates (the gradient's third component is 0, an exact zero term);
//   gradient vector components 0 or +-1, exact.
// - 1985: the complements r0 - 1, exact in both paths (r0 is a multiple of
//   2^-52); the cubic fade in [0, 1], its slope (6 - 6t) t in [0, 3/2]; each
//   corner value the three-term dot product of the relative coordinates with
//   the table's gradient, whose components lie in [-1, 1] (each a component
//   over a length that cannot fall below it), two products and two sums
//   rounded, magnitude at most 3.
//
// M runs the formulas on magnitudes (every difference a sum) from the eased
// weights' range [0, 1], their slopes' (30/16, 3/2) and the corner values'
// (2, 3); these are small dyadic sums and products, exact on doubles. The
// noise's factor 1/2 and the fold's sign are exact in both paths and only
// halve F, m and M; the octave sum adds the five octaves (each of weight
// amplitude x frequency = 1) with a rounding a sum and divides by the
// amplitude sum 1.9375, both followed on Deviation too, and its M is the
// octaves' sum over 1.9375. The bound's own few hundred roundings change it
// by a relative amount below 2^-40, which the factor 1 + 2^-20 covers.
//
// noise() has a fast slope only where its fast mapped value (raw + 1) / 2
// lies at least 2^-20 inside the window [0, 1]: the fast raw value lies
// within 2^-30 of the unrounded one (checked here on the same Deviation run),
// the exact extended one closer still, and the fast mapping adds a rounding
// of 2^-53; so the exact mapped value lies more than the noise unit's clamp
// margin 2^-24 inside the window, and the exact gradient is the raw slope
// times 1/2, through the fold, as in the fast path.

#include "FastGradientBound.h"

#include <algorithm>
#include <array>
#include <limits>

#include "ExactValue.h"
#include "FastBound.h"
#include "GradientFormulas.h"
#include "NoiseBulk.h"

namespace NoiseBulk {

namespace {

using ErrorAnalysis::Deviation;
using ErrorAnalysis::Exactly;
using ErrorAnalysis::Within;

// A Deviation of the cell formulas where every fraction lies in [0, 1]: a
// blend's weight then lies in [0, 1] too, so its unrounded value lies between
// its ends, and its magnitude is at most theirs (the formulas' own magnitude,
// |lo| + |t| (|lo| + |hi|), would triple at every blend).
struct Narrow {
    Deviation d;
};

constexpr Narrow operator+(Narrow a, Narrow b) {
    return {a.d + b.d};
}
constexpr Narrow operator-(Narrow a, Narrow b) {
    return {a.d - b.d};
}
constexpr Narrow operator*(Narrow a, Narrow b) {
    return {a.d * b.d};
}
constexpr Narrow operator+(Narrow a, double c) {
    return {a.d + c};
}
constexpr Narrow operator-(Narrow a, double c) {
    return {a.d - c};
}
constexpr Narrow operator*(Narrow a, double c) {
    return {a.d * c};
}
constexpr Narrow operator-(double c, Narrow a) {
    return {c - a.d};
}
constexpr Narrow operator*(double c, Narrow a) {
    return {c * a.d};
}

// Found by argument-dependent lookup from the shared formulas, and preferred
// there to their template.
constexpr Narrow Lerp(Narrow t, Narrow lo, Narrow hi) {
    return {Within(NoiseUnit::Formula::Lerp(t.d, lo.d, hi.d), std::max(lo.d.m, hi.d.m))};
}

// A magnitude: every difference taken as a sum.
struct Magnitude {
    double v;
};

constexpr Magnitude operator+(Magnitude a, Magnitude b) {
    return {a.v + b.v};
}
constexpr Magnitude operator-(Magnitude a, Magnitude b) {
    return {a.v + b.v};
}
constexpr Magnitude operator*(Magnitude a, Magnitude b) {
    return {a.v * b.v};
}

// The cell's value and slope from one fade, fade slope, corner value and
// gradient vector component shared by every axis and corner.
template <typename Number>
NoiseUnit::Formula::CellPoint<Number> UniformCell(Number fade, Number fadeSlope, Number corner,
                                                  Number component) {
    namespace F = NoiseUnit::Formula;
    const F::CellWeights<Number> weights{fade, fade, fade, fadeSlope, fadeSlope, fadeSlope};
    const std::array<Number, 8> c = {corner, corner, corner, corner,
                                     corner, corner, corner, corner};
    const F::Slope<Number> vector{component, component, component};
    return F::CellValueAndSlope(
        weights, c, [&](int) -> const auto& { return vector; });
}

// The raw noise's cell on Narrow, from fractions in [0, 1). (Run once at
// start-up: the shared formulas are not constexpr.)
NoiseUnit::Formula::CellPoint<Narrow> RawCellDeviation(bool improved) {
    namespace F = NoiseUnit::Formula;
    const Narrow fraction{Exactly(1)};
    if (improved) {
        const Narrow complement{Within((fraction - 1).d, 1)};
        return UniformCell(Narrow{Within(F::QuinticEase(fraction).d, 1)},
                           Narrow{Within(F::QuinticEaseSlope(fraction).d, 30.0 / 16)},
                           complement + complement, Narrow{Exactly(1)});
    }
    const Narrow offset{Exactly(1)};
    const Narrow component{Exactly(1)};
    return UniformCell(Narrow{Within(F::CubicEase(fraction).d, 1)},
                       Narrow{Within(F::CubicEaseSlope(fraction).d, 1.5)},
                       F::Dot3(offset, offset, offset, component, component, component), component);
}

// The three components follow the same formulas with the axes permuted; the
// largest bound serves all three.
Deviation RawSlopeDeviation(bool improved) {
    const NoiseUnit::Formula::Slope<Narrow> s = RawCellDeviation(improved).slope;
    const auto larger = [](Deviation a, Deviation b) {
        return Deviation{std::max(a.m, b.m), std::max(a.f, b.f), 0};
    };
    return larger(larger(s.dx.d, s.dy.d), s.dz.d);
}

// M of the raw slope, the largest of the three components'.
double RawSlopeMagnitude(bool improved) {
    const NoiseUnit::Formula::Slope<Magnitude> s =
        UniformCell(Magnitude{1}, Magnitude{improved ? 30.0 / 16 : 1.5},
                    Magnitude{improved ? 2.0 : 3.0}, Magnitude{1})
            .slope;
    return std::max({s.dx.v, s.dy.v, s.dz.v});
}

double StatedBound(Deviation d, double magnitude) {
    return (d.f + 0x1p-53 * d.m + 0x1p-56 * magnitude) * (1 + 0x1p-20);
}

constexpr Deviation Halved(Deviation d) {
    return {d.m / 2, d.f / 2, 0};
}

Deviation OctaveSlopeDeviation(bool improved) {
    const Deviation octave = Halved(RawSlopeDeviation(improved));
    Deviation total = octave;
    for (int k = 1; k < kOctaves; ++k) total = total + octave;
    return total / 1.9375;
}

struct VersionBounds {
    double raw, noise, octaves;
    bool clampDecidable;
};

VersionBounds BoundsOfVersion(bool improved) {
    const double magnitude = RawSlopeMagnitude(improved);
    return {StatedBound(RawSlopeDeviation(improved), magnitude),
            StatedBound(Halved(RawSlopeDeviation(improved)), magnitude / 2),
            StatedBound(OctaveSlopeDeviation(improved), kOctaves * magnitude / 2 / 1.9375),
            RawCellDeviation(improved).value.d.f < 0x1p-30};
}

const VersionBounds kImproved = BoundsOfVersion(true);
const VersionBounds kLattice = BoundsOfVersion(false);

}  // namespace

bool FastClampDecidable(bool improved) {
    return (improved ? kImproved : kLattice).clampDecidable;
}

double FastGradientBound(Function function, std::int32_t version) {
    const bool improved = function == Function::Perlin ||
                          (function != Function::pPerlin && version == NoiseUnit::kImprovedVersion);
    const VersionBounds& b = improved ? kImproved : kLattice;
    switch (function) {
        case Function::Perlin:
        case Function::pPerlin:
            return b.raw;
        case Function::Noise:
            return b.noise;
        default:
            return b.octaves;
    }
}

}  // namespace NoiseBulk
