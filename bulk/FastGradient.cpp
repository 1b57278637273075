// The fast gradient of a row: the improved noise's cell polynomial and its
// slope on plain doubles, with one bound for every covered sample.
//
// The fast path evaluates the same formulas (noise/GradientFormulas.h) on the
// same inputs as the noise unit's gradient: the splits are exact and equal
// (ImprovedNoise.h), so the cells, hashes, gradient vectors and fractions are
// the same, and the octaves' coordinates are the same doubles (scaling by a
// power of two is exact where it cannot overflow). Let D be a component of the
// polynomial's derivative computed without rounding from those inputs and M
// the same derivative on magnitudes. Then
//
//   |fast - exact| <= |fast - D| + |exact - D|
//                  <= F + 2^-53 |D| + 2^-56 M <= F + 2^-53 m + 2^-56 M,
//
// the second term the noise unit's stated bound on its gradient, F a bound on
// |fast - D|, m >= |D| and M the formulas' magnitude bound. F and m are what
// FastBound.h's Deviation carries (its f and m) when the formulas run on it
// from fractions in [0, 1) (the improved noise's coordinates once folded,
// and those >= 0 of the raw noise): each rounded step adds 2^-53 of its
// magnitude and error, plus 2^-1074 for an underflow, and every blend, its
// weight in [0, 1], lies between its ends. M runs the formulas on magnitudes
// (every difference a sum) from the eased weights' range [0, 1], their
// slopes' [0, 30/16] and the corner values' [-2, 2]; these are small dyadic
// sums and products, exact on doubles. The noise's factor 1/2 and the fold's
// sign are exact in both paths and only halve F, m and M; the octave sum adds
// the five octaves (each of weight amplitude × frequency = 1) with a rounding
// a sum and divides by the amplitude sum 1.9375, both followed on Deviation
// too, and its M is the octaves' sum over 1.9375. The bound's own few hundred
// roundings change it by a relative amount below 2^-40, which the factor
// 1 + 2^-20 covers.
//
// Covered: the improved noise (Perlin, and Noise and OctaveNoise of version
// 2002) at coordinates of magnitude at most 2^30 after octave scaling, with
// the normalization window [0, 1]; and for noise() a sample whose fast mapped
// value (raw + 1) / 2 lies at least 2^-20 inside the window. The fast raw
// value lies within 2^-30 of the unrounded one (checked below on the same
// Deviation run), the exact extended one closer still, and the fast mapping
// adds a rounding of 2^-53; so the exact mapped value lies more than the
// noise unit's clamp margin 2^-24 inside the window, and the exact gradient
// is the raw slope times 1/2, through the fold, as here. Every other sample
// has the bound +infinity and is left to the exact gradient.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "ExactValue.h"
#include "FastBound.h"
#include "GradientFormulas.h"
#include "ImprovedNoise.h"
#include "NoiseBulk.h"
#include "NoiseUnit.h"

namespace NoiseBulk {

namespace {

using ErrorAnalysis::Deviation;
using ErrorAnalysis::Exactly;
using NoiseUnit::Gradient;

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

// Found by argument-dependent lookup from the shared formulas, and preferred
// there to their template.
constexpr Narrow Lerp(Narrow t, Narrow lo, Narrow hi) {
    return {
        ErrorAnalysis::Within(NoiseUnit::Formula::Lerp(t.d, lo.d, hi.d), std::max(lo.d.m, hi.d.m))};
}

// The improved noise's cell value and slope on Narrow: fractions in [0, 1),
// their complements fraction - 1 rounded (in [-1, 0]), the fade in [0, 1],
// its slope 30 (t (t - 1))^2 in [0, 30/16], corner values one rounded sum of
// two relative coordinates, gradient vector components of magnitude 1.
// (Run once at start-up: the shared formulas are not constexpr.)
NoiseUnit::Formula::CellPoint<Narrow> RawCellDeviation() {
    namespace F = NoiseUnit::Formula;
    using ErrorAnalysis::Within;
    const Narrow fraction{Exactly(1)};
    const Narrow complement{Within((fraction - 1).d, 1)};
    const Narrow corner = complement + complement;
    const Narrow fade{Within(F::QuinticEase(fraction).d, 1)};
    const Narrow fadeSlope{Within(F::QuinticEaseSlope(fraction).d, 30.0 / 16)};
    const F::CellWeights<Narrow> weights{fade, fade, fade, fadeSlope, fadeSlope, fadeSlope};
    const std::array<Narrow, 8> c = {corner, corner, corner, corner,
                                     corner, corner, corner, corner};
    const F::Slope<Narrow> vector{{Exactly(1)}, {Exactly(1)}, {Exactly(1)}};
    return F::CellValueAndSlope(
        weights, c, [&](int) -> const auto& { return vector; });
}

Deviation RawSlopeDeviation() {
    const NoiseUnit::Formula::Slope<Narrow> s = RawCellDeviation().slope;
    // The three components follow the same formulas with the axes permuted;
    // the largest bound serves all three.
    const auto larger = [](Deviation a, Deviation b) {
        return Deviation{std::max(a.m, b.m), std::max(a.f, b.f), 0};
    };
    return larger(larger(s.dx.d, s.dy.d), s.dz.d);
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

// M of the raw slope, the largest of the three components'.
double RawSlopeMagnitude() {
    namespace F = NoiseUnit::Formula;
    const Magnitude weight{1};
    const Magnitude slope{30.0 / 16};
    const F::CellWeights<Magnitude> weights{weight, weight, weight, slope, slope, slope};
    const Magnitude corner{2};
    const std::array<Magnitude, 8> c = {corner, corner, corner, corner,
                                        corner, corner, corner, corner};
    const F::Slope<Magnitude> vector{{1}, {1}, {1}};
    const F::Slope<Magnitude> s = F::CellValueAndSlope(
                                      weights, c, [&](int) -> const auto& { return vector; })
                                      .slope;
    return std::max({s.dx.v, s.dy.v, s.dz.v});
}

double StatedBound(Deviation d, double magnitude) {
    return (d.f + 0x1p-53 * d.m + 0x1p-56 * magnitude) * (1 + 0x1p-20);
}

constexpr Deviation Halved(Deviation d) {
    return {d.m / 2, d.f / 2, 0};
}

Deviation OctaveSlopeDeviation() {
    const Deviation octave = Halved(RawSlopeDeviation());
    Deviation total = octave;
    for (int k = 1; k < kOctaves; ++k) total = total + octave;
    return total / 1.9375;
}

const double kRawBound = StatedBound(RawSlopeDeviation(), RawSlopeMagnitude());
const double kNoiseBound = StatedBound(Halved(RawSlopeDeviation()), RawSlopeMagnitude() / 2);
const double kOctaveBound =
    StatedBound(OctaveSlopeDeviation(), kOctaves* RawSlopeMagnitude() / 2 / 1.9375);

// The fast raw value's distance from the unrounded one lies far below the
// distance the clamp decision allows; were it not so, noise() would have no
// fast path.
const bool kClampDecidable = RawCellDeviation().value.d.f < 0x1p-30;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kClampMargin = 0x1p-20;

bool Covered(double coordinate, double limit) {
    return std::fabs(coordinate) <= limit;
}

// The gradient vector of each low four bits of a hash, looked up whole.
constexpr std::array<Gradient, 16> GradientVectors() {
    std::array<Gradient, 16> vectors{};
    for (std::size_t h = 0; h < 16; ++h) {
        double components[3] = {0, 0, 0};
        components[NoiseUnit::kGradientTerms[h].first] = NoiseUnit::kGradientTerms[h].firstSign;
        components[NoiseUnit::kGradientTerms[h].second] = NoiseUnit::kGradientTerms[h].secondSign;
        vectors[h] = {components[0], components[1], components[2]};
    }
    return vectors;
}

constexpr std::array<Gradient, 16> kVectors = GradientVectors();

// The raw noise's value and slope in the cell of (x, y, z), on doubles.
NoiseUnit::Formula::CellPoint<double> FastCell(double x, double y, double z) {
    namespace F = NoiseUnit::Formula;
    const NoiseUnit::CellSplit sx = NoiseUnit::SplitCoordinate(x);
    const NoiseUnit::CellSplit sy = NoiseUnit::SplitCoordinate(y);
    const NoiseUnit::CellSplit sz = NoiseUnit::SplitCoordinate(z);
    const double fx = sx.fraction;
    const double fy = sy.fraction;
    const double fz = sz.fraction;
    const F::CellWeights<double> weights{F::QuinticEase(fx),      F::QuinticEase(fy),
                                         F::QuinticEase(fz),      F::QuinticEaseSlope(fx),
                                         F::QuinticEaseSlope(fy), F::QuinticEaseSlope(fz)};
    const std::array<std::int32_t, 8> h =
        NoiseUnit::ImprovedCornerHashes(sx.cell, sy.cell, sz.cell);
    // A corner's value is its gradient vector dotted with its relative
    // coordinates: the two products with +-1 are exact, the one with 0 an
    // exact zero whose sum changes nothing, so the one rounded step is that
    // of the noise unit's sum of two terms (in either order).
    const double rx[2] = {fx, fx - 1};
    const double ry[2] = {fy, fy - 1};
    const double rz[2] = {fz, fz - 1};
    std::array<double, 8> values;
    for (int i = 0; i < 8; ++i) {
        const Gradient& g = kVectors[h[i] & 15];
        values[i] = (g.dx * rx[i & 1] + g.dy * ry[(i >> 1) & 1]) + g.dz * rz[i >> 2];
    }
    return F::CellValueAndSlope(weights, values,
                                [&](int i) -> const Gradient& { return kVectors[h[i] & 15]; });
}

double Sign(double coordinate) {
    return coordinate >= 0 ? 1.0 : -1.0;
}

// noise()'s slope at (x, y, z) times `weight` (exact, a power of two), or
// false where the clamp may act.
bool FastNoiseSlope(double x, double y, double z, Gradient& slope) {
    const NoiseUnit::Formula::CellPoint<double> raw =
        FastCell(std::fabs(x), std::fabs(y), std::fabs(z));
    const double mapped = (raw.value + 1) / 2;
    if (!(mapped >= kClampMargin && mapped <= 1 - kClampMargin)) return false;
    slope = {raw.slope.dx * 0.5 * Sign(x), raw.slope.dy * 0.5 * Sign(y),
             raw.slope.dz * 0.5 * Sign(z)};
    return true;
}

}  // namespace

double FastGradientBound(Function function) {
    switch (function) {
        case Function::Perlin:
            return kRawBound;
        case Function::Noise:
            return kNoiseBound;
        case Function::OctaveNoise:
            return kOctaveBound;
        default:
            return kInfinity;
    }
}

void FastGradientRow(Function function, std::int32_t version, const Line& line,
                     std::span<const double> t, std::span<Gradient> gradient,
                     std::span<double> bound) {
    assert(gradient.size() == t.size() && bound.size() == t.size());
    const bool improved = function == Function::Perlin || version == NoiseUnit::kImprovedVersion;
    const bool window = NoiseUnit::NoiseRangeLow == 0.0 && NoiseUnit::NoiseRangeHigh == 1.0;
    const bool covered = improved && function != Function::pPerlin &&
                         (function == Function::Perlin || (window && kClampDecidable));
    const double limit =
        function == Function::OctaveNoise ? kLargestCoordinate / 16 : kLargestCoordinate;
    const double sampleBound = FastGradientBound(function);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const Point p = PointOf(line, t[i]);
        gradient[i] = {0, 0, 0};
        bound[i] = kInfinity;
        if (!covered || !Covered(p.x, limit) || !Covered(p.y, limit) || !Covered(p.z, limit))
            continue;
        if (function == Function::Perlin) {
            if (!(p.x >= 0 && p.y >= 0 && p.z >= 0)) continue;
            gradient[i] = FastCell(p.x, p.y, p.z).slope;
            bound[i] = sampleBound;
            continue;
        }
        if (function == Function::Noise) {
            if (FastNoiseSlope(p.x, p.y, p.z, gradient[i])) bound[i] = sampleBound;
            continue;
        }
        Gradient total{0, 0, 0};
        bool decided = true;
        double frequency = 1;
        for (int k = 0; k < kOctaves && decided; ++k, frequency *= 2) {
            Gradient octave;
            decided = FastNoiseSlope(p.x * frequency, p.y * frequency, p.z * frequency, octave);
            total =
                k == 0 ? octave
                       : Gradient{total.dx + octave.dx, total.dy + octave.dy, total.dz + octave.dz};
        }
        if (!decided) continue;
        gradient[i] = {total.dx / 1.9375, total.dy / 1.9375, total.dz / 1.9375};
        bound[i] = sampleBound;
    }
}

}  // namespace NoiseBulk
