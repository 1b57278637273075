#pragma once

// The slope of a cell's polynomial, written once for any number type with +,
// - and * of its own values and of double constants, as NoiseFormulas.h
// writes the values. The noise unit evaluates it on Platform::Extended and
// rounds only the result; an error analysis can run it on magnitudes.
//
// Inside a cell each noise function is the trilinear interpolation of its
// eight corner values, with the eased fractions as weights: the value along x
// is (1 - u) c0 + u c1, and so on. The corner values are linear in the
// fractions (a gradient dotted with the corner's relative coordinates). Its
// derivative along x is therefore the slope of the ease times the
// interpolated differences along x, plus the interpolated slopes of the
// corner values; likewise along y and z.

#include <array>

#include "NoiseFormulas.h"

namespace NoiseUnit::Formula {

// The slope of QuinticEase, 30t^4 - 60t^3 + 30t^2 = 30 (t (t - 1))^2, in that
// product form: the sum form cancels near t = 1, where the slope vanishes,
// and would lose all its relative accuracy there; the product keeps it within
// four roundings.
template <typename Number>
[[gnu::always_inline]] inline constexpr Number QuinticEaseSlope(Number t) {
    const Number s = (t - 1) * t;
    return s * s * 30;
}

// The slope of CubicEase, 6t - 6t^2, as (6 - t * 6) * t.
template <typename Number>
[[gnu::always_inline]] inline constexpr Number CubicEaseSlope(Number t) {
    return (6 - t * 6) * t;
}

// Three partial derivatives, along x, y and z.
template <typename Number>
struct Slope {
    Number dx, dy, dz;
};

// The weights along x, y and z (the eased fractions) and their slopes.
template <typename Number>
struct CellWeights {
    Number u, v, w;
    Number du, dv, dw;
};

// The interpolation of one quantity of the eight corners: along x, then y,
// then z, as the values are interpolated.
template <typename Number, typename Quantity>
[[gnu::always_inline]] inline Number Trilinear(const CellWeights<Number>& weights, Quantity q) {
    const Number& u = weights.u;
    const Number& v = weights.v;
    return Lerp(weights.w, Lerp(v, Lerp(u, q(0), q(1)), Lerp(u, q(2), q(3))),
                Lerp(v, Lerp(u, q(4), q(5)), Lerp(u, q(6), q(7))));
}

// The polynomial's value at the point and its slope there.
template <typename Number>
struct CellPoint {
    Number value;
    Slope<Number> slope;
};

// The cell's eight corners, the corner (i, j, k) at index i + 2j + 4k: `c`
// their values at the point, `slopeAt(i)` the slope of corner i's value (its
// gradient vector: anything with dx, dy and dz, read where it lies).
template <typename Number, typename SlopeAt>
[[gnu::always_inline]] inline CellPoint<Number> CellValueAndSlope(
    const CellWeights<Number>& weights, const std::array<Number, 8>& c, const SlopeAt& slopeAt) {
    const Number& u = weights.u;
    const Number& v = weights.v;
    const Number e00 = Lerp(u, c[0], c[1]);
    const Number e10 = Lerp(u, c[2], c[3]);
    const Number e01 = Lerp(u, c[4], c[5]);
    const Number e11 = Lerp(u, c[6], c[7]);
    const Number f0 = Lerp(v, e00, e10);
    const Number f1 = Lerp(v, e01, e11);
    const Number alongX =
        Lerp(weights.w, Lerp(v, c[1] - c[0], c[3] - c[2]), Lerp(v, c[5] - c[4], c[7] - c[6]));
    const Number alongY = Lerp(weights.w, e10 - e00, e11 - e01);
    const Number alongZ = f1 - f0;
    return {
        Lerp(weights.w, f0, f1),
        {weights.du * alongX + Trilinear(weights, [&](int i) { return Number(slopeAt(i).dx); }),
         weights.dv * alongY + Trilinear(weights, [&](int i) { return Number(slopeAt(i).dy); }),
         weights.dw * alongZ + Trilinear(weights, [&](int i) { return Number(slopeAt(i).dz); })}};
}

}  // namespace NoiseUnit::Formula
