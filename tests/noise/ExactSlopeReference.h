#pragma once

// The exact slope of each noise function in rationals, worked out apart from
// the noise unit's formulas: the cell's polynomial written as the sum over
// its eight corners of (product of the three weights) times (corner value),
// differentiated term by term. The splits, hashes and tables are the unit's
// data; the 1985 split is the unit's own LatticeSetup, whose rounded shift
// defines the fractions the gradient is taken at.
//
// Beside it the magnitude that the error bound is relative to: the unit's
// formulas evaluated from the eased weights, their slopes and the corner
// values on absolute values, every difference taken as a sum. (The eases'
// own rounding is relative, within 26 roundings, so it counts as that many
// steps of the chain rather than as magnitude.)

#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <cmath>
#include <cstdint>

#include "GradientFormulas.h"
#include "ImprovedNoise.h"
#include "LatticeNoise.h"
#include "NoiseUnit.h"
#include "NormalizedSteps.h"

namespace ExactSlope {

using Rational = boost::multiprecision::cpp_rational;
using Vector = std::array<Rational, 3>;

inline Rational Exact(long double value) {
    if (value == 0) return 0;
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<unsigned long long>(std::ldexp(fraction, 64));
    exponent -= 64;
    const Rational power(boost::multiprecision::cpp_int(1) << std::abs(exponent));
    const Rational magnitude =
        exponent >= 0 ? Rational(significand) * power : Rational(significand) / power;
    return value < 0 ? Rational(-magnitude) : magnitude;
}

inline Rational PowerOfTwo(int exponent) {
    const Rational power(boost::multiprecision::cpp_int(1) << std::abs(exponent));
    return exponent >= 0 ? power : Rational(1) / power;
}

// A derivative and the magnitude that bounds its rounding error.
struct Slope {
    Vector d;
    Vector magnitude;
};

// The ease of one axis: its weight and slope at a fraction, or, along an axis
// that the function ignores, weight 0 and slope 0 (only the near corner).
struct Ease {
    Rational weight, slope;
};

inline Ease Quintic(const Rational& f) {
    return {((6 * f - 15) * f + 10) * f * f * f, 30 * f * f * (f - 1) * (f - 1)};
}

inline Ease Cubic(const Rational& f) {
    return {(3 - 2 * f) * f * f, 6 * f * (1 - f)};
}

// One corner: its gradient vector and its relative coordinates, with the
// magnitude of each relative coordinate as the unit forms it (|f| + 1 for
// f - 1, a rounded difference).
struct Corner {
    Vector gradient;
    Vector relative;
    std::array<long double, 3> relativeMagnitude;
};

// d/da of sum over corners of W_c(f) * (gradient_c . relative_c).
inline Vector CellDerivative(const std::array<Ease, 3>& ease, const std::array<Corner, 8>& corner) {
    Vector d{0, 0, 0};
    for (int c = 0; c < 8; ++c) {
        const int bit[3] = {c & 1, (c >> 1) & 1, c >> 2};
        Rational value = 0;
        for (int a = 0; a < 3; ++a) value += corner[c].gradient[a] * corner[c].relative[a];
        Rational weight[3], weightSlope[3];
        for (int a = 0; a < 3; ++a) {
            weight[a] = bit[a] ? ease[a].weight : 1 - ease[a].weight;
            weightSlope[a] = bit[a] ? ease[a].slope : -ease[a].slope;
        }
        const Rational all = weight[0] * weight[1] * weight[2];
        for (int a = 0; a < 3; ++a) {
            Rational others = 1;
            for (int b = 0; b < 3; ++b)
                if (b != a) others *= weight[b];
            d[a] += weightSlope[a] * others * value + all * corner[c].gradient[a];
        }
    }
    return d;
}

// Numbers whose arithmetic adds magnitudes: the absolute evaluation of a
// formula, which bounds the rounding error of its extended evaluation.
struct Magnitude {
    long double m;
    friend Magnitude operator+(Magnitude a, Magnitude b) { return {a.m + b.m}; }
    friend Magnitude operator-(Magnitude a, Magnitude b) { return {a.m + b.m}; }
    friend Magnitude operator*(Magnitude a, Magnitude b) { return {a.m * b.m}; }
    friend Magnitude operator+(Magnitude a, double b) { return {a.m + std::fabs(b)}; }
    friend Magnitude operator-(Magnitude a, double b) { return {a.m + std::fabs(b)}; }
    friend Magnitude operator*(Magnitude a, double b) { return {a.m * std::fabs(b)}; }
    friend Magnitude operator-(double a, Magnitude b) { return {std::fabs(a) + b.m}; }
    friend Magnitude operator*(double a, Magnitude b) { return {std::fabs(a) * b.m}; }
};

inline Magnitude Abs(long double v) {
    return {std::fabs(v)};
}

// The magnitude of the unit's cell slope for these corners: values are dot
// products, slopes the gradient vectors.
inline Vector CellMagnitude(const NoiseUnit::Formula::CellWeights<Magnitude>& weights,
                            const std::array<Corner, 8>& corner) {
    std::array<Magnitude, 8> values;
    for (int c = 0; c < 8; ++c) {
        long double value = 0;
        for (int a = 0; a < 3; ++a)
            value += std::fabs(static_cast<long double>(corner[c].gradient[a])) *
                     corner[c].relativeMagnitude[a];
        values[c] = {value};
    }
    const auto s = NoiseUnit::Formula::CellValueAndSlope(weights, values, [&](int c) {
                       const auto& g = corner[c].gradient;
                       return NoiseUnit::Formula::Slope<Magnitude>{
                           Abs(static_cast<long double>(g[0])), Abs(static_cast<long double>(g[1])),
                           Abs(static_cast<long double>(g[2]))};
                   }).slope;
    return {Exact(s.dx.m), Exact(s.dy.m), Exact(s.dz.m)};
}

// The gradient vectors of the improved noise, by the low four bits of the hash.
inline constexpr int kImprovedGradients[16][3] = {
    {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
    {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}, {1, 1, 0}, {0, -1, 1}, {-1, 1, 0}, {0, -1, -1}};

inline Slope Perlin(double x, double y, double z) {
    const double p[3] = {x, y, z};
    std::int64_t cell[3];
    Rational f[3];
    std::array<Ease, 3> ease;
    NoiseUnit::Formula::CellWeights<Magnitude> weights{};
    Magnitude* w[3] = {&weights.u, &weights.v, &weights.w};
    Magnitude* dw[3] = {&weights.du, &weights.dv, &weights.dw};
    for (int a = 0; a < 3; ++a) {
        const double whole = std::trunc(p[a]);
        cell[a] = static_cast<std::int64_t>(whole) & 255;
        f[a] = Exact(p[a]) - Exact(whole);
        ease[a] = Quintic(f[a]);
        const long double fraction = p[a] - whole;
        *w[a] = Abs(NoiseUnit::Formula::QuinticEase(fraction));
        *dw[a] = Abs(NoiseUnit::Formula::QuinticEaseSlope(fraction));
    }
    const auto perm = [](std::int64_t i) { return NoiseUnit::ImprovedPerm[i & 255]; };
    std::array<Corner, 8> corner;
    for (int c = 0; c < 8; ++c) {
        const int bit[3] = {c & 1, (c >> 1) & 1, c >> 2};
        const int h = perm(perm(perm(cell[0] + bit[0]) + cell[1] + bit[1]) + cell[2] + bit[2]);
        for (int a = 0; a < 3; ++a) {
            corner[c].gradient[a] = kImprovedGradients[h & 15][a];
            corner[c].relative[a] = f[a] - bit[a];
            corner[c].relativeMagnitude[a] = std::fabs(p[a] - std::trunc(p[a])) + bit[a];
        }
    }
    return {CellDerivative(ease, corner), CellMagnitude(weights, corner)};
}

// pPerlin under the unit's LatticeDimension.
inline Slope pPerlin(double x, double y, double z) {
    using namespace NoiseUnit;
    const int dimension = LatticeDimension == 2 || LatticeDimension == 3 ? LatticeDimension : 1;
    const double p[3] = {x, y, z};
    LatticeSplit split[3] = {};
    std::array<Ease, 3> ease{Ease{0, 0}, Ease{0, 0}, Ease{0, 0}};
    NoiseUnit::Formula::CellWeights<Magnitude> weights{};
    Magnitude* w[3] = {&weights.u, &weights.v, &weights.w};
    Magnitude* dw[3] = {&weights.du, &weights.dv, &weights.dw};
    for (int a = 0; a < dimension; ++a) {
        split[a] = LatticeSetup(p[a]);
        ease[a] = Cubic(Exact(split[a].r0));
        *w[a] = Abs(NoiseUnit::Formula::CubicEase<long double>(split[a].r0));
        *dw[a] = Abs(NoiseUnit::Formula::CubicEaseSlope<long double>(split[a].r0));
    }
    std::array<Corner, 8> corner;
    for (int c = 0; c < 8; ++c) {
        const int bit[3] = {c & 1, dimension >= 2 ? (c >> 1) & 1 : 0, dimension == 3 ? c >> 2 : 0};
        const auto b = [&](int a) { return bit[a] ? split[a].b1 : split[a].b0; };
        const auto r = [&](int a) { return bit[a] ? split[a].r1 : split[a].r0; };
        corner[c].gradient = {0, 0, 0};
        corner[c].relative = {0, 0, 0};
        corner[c].relativeMagnitude = {0, 0, 0};
        if (dimension == 1) {
            corner[c].gradient[0] = Exact(LatticeGrad1[LatticePerm[b(0)]]);
        } else if (dimension == 2) {
            const auto& g = LatticeGrad2[LatticePerm[LatticePerm[b(0)] + b(1)]];
            corner[c].gradient = {Exact(g[0]), Exact(g[1]), 0};
        } else {
            const auto& g = LatticeGrad3[LatticePerm[LatticePerm[b(0)] + b(1)] + b(2)];
            corner[c].gradient = {Exact(g[0]), Exact(g[1]), Exact(g[2])};
        }
        for (int a = 0; a < dimension; ++a) {
            corner[c].relative[a] = Exact(r(a));
            corner[c].relativeMagnitude[a] = std::fabs(r(a));
        }
    }
    return {CellDerivative(ease, corner), CellMagnitude(weights, corner)};
}

// noise under a version: 0 where the stretched value is clamped, else the
// raw slope (of the folded point, with the fold's signs, for 2002) over
// 2 (high - low).
inline Slope Noise(std::int32_t version, double x, double y, double z) {
    using namespace NoiseUnit;
    const double stretched = StretchedValue(version, x, y, z);
    if (!(stretched >= 0) || stretched > 1) return {{0, 0, 0}, {0, 0, 0}};
    const bool improved = version == kImprovedVersion;
    Slope raw = improved ? Perlin(std::fabs(x), std::fabs(y), std::fabs(z)) : pPerlin(x, y, z);
    const double p[3] = {x, y, z};
    const Rational scale = 1 / (2 * (Exact(NoiseRangeHigh) - Exact(NoiseRangeLow)));
    for (int a = 0; a < 3; ++a) {
        const int sign = improved && p[a] < 0 ? -1 : 1;
        raw.d[a] *= sign * scale;
        raw.magnitude[a] *= scale;
    }
    return raw;
}

// opnoise: the octaves' slopes times frequency and amplitude, over the sum of
// the amplitudes as the value forms them.
inline Slope OctaveNoise(std::int32_t version, std::int32_t octaves, double persistence, double x,
                         double y, double z) {
    Slope total{{0, 0, 0}, {0, 0, 0}};
    NoiseUnit::OctaveWeights octave;
    for (std::int32_t k = 0; k < octaves; ++k) {
        const double f = octave.frequency;
        const Slope s = Noise(version, x * f, y * f, z * f);
        const Rational weight = Exact(octave.amplitude) * Exact(f);
        for (int a = 0; a < 3; ++a) {
            total.d[a] += weight * s.d[a];
            total.magnitude[a] += weight * s.magnitude[a];
        }
        octave.Advance(persistence);
    }
    for (int a = 0; a < 3; ++a) {
        total.d[a] /= Exact(octave.amplitudeSum);
        total.magnitude[a] /= Exact(octave.amplitudeSum);
    }
    return total;
}

}  // namespace ExactSlope
