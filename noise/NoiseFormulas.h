#pragma once

// The arithmetic of the noise functions, written once for any number type
// with +, - and * of its own values and of double constants. The noise unit
// evaluates each formula on Platform::Extended and rounds the result to double
// where it stores it; a vectorized evaluator can run the same formulas on
// lanes of doubles; an error analysis can run them on bounds. The order of the
// operations is part of each formula: every path rounds the same steps.
// Each formula is inlined where it is used, so that a caller compiled for a
// wider instruction set compiles the formula for that set too.

namespace NoiseUnit::Formula {

// 6t^5 - 15t^4 + 10t^3, in the order: times 6, minus 15, times t, plus 10,
// then times t three times.
template <typename Number>
[[gnu::always_inline]] inline constexpr Number QuinticEase(Number t) {
    return ((t * 6 - 15) * t + 10) * t * t * t;
}

// 3t^2 - 2t^3, as (t * t) * (3 - 2 * t).
template <typename Number>
[[gnu::always_inline]] inline constexpr Number CubicEase(Number t) {
    return (t * t) * (3 - 2 * t);
}

// (hi - lo) * t + lo: weight 0 gives lo exactly, weights outside [0, 1]
// extrapolate.
template <typename Number>
[[gnu::always_inline]] inline constexpr Number Lerp(Number t, Number lo, Number hi) {
    return (hi - lo) * t + lo;
}

// A gradient dotted with relative coordinates: x and y first, then z.
template <typename Number>
[[gnu::always_inline]] inline constexpr Number Dot3(Number rx, Number ry, Number rz, Number gx,
                                                    Number gy, Number gz) {
    return (rx * gx + ry * gy) + rz * gz;
}

// A raw value in [-1, 1] mapped onto [0, 1].
template <typename Number>
[[gnu::always_inline]] inline constexpr Number MappedToUnit(Number raw) {
    return (raw + 1) / 2;
}

// One octave's contribution added to the running total of the octave sum.
template <typename Number>
[[gnu::always_inline]] inline constexpr Number OctaveTotal(Number value, Number amplitude,
                                                           Number total) {
    return value * amplitude + total;
}

}  // namespace NoiseUnit::Formula
