#pragma once

// One row of the plane's slope or relief, as colour steps and extremes
// decided on the bulk evaluator's fast gradients, exact where their bounds
// leave a step or an extreme open: every result is that of the exact
// gradients.

#include <cstddef>
#include <cstdint>
#include <span>

#include "PlaneShow.h"
#include "PlaneView.h"

namespace Study {

// A row's shown sample at each t of `line` is the slope |∇f| or the relief's
// brightness (`show`) of `versions[0]`'s function or, with two versions, of
// the difference versions[0] − versions[1] (the slope |∇f₀ − ∇f₁|, the
// relief of h = e·d), from the exact gradients; `axes` are the plane's, which
// the relief is lit over. The functions below decide what a picture needs of
// those samples on the fast gradients, and raise the faults the values
// raise, at the first faulting sample.

// Where a sample's exact value lies: in [low, high], both ends equal to it
// where it was computed exactly, an infinite end where nothing is known.
struct ShownInterval {
    double low, high;
};

struct BoundedGradientRow {
    NoiseBulk::RowExtremes extremes;  // exact, the first met winning ties
    std::size_t exactSamples;         // how many took the exact gradient
};

// The row's shown samples as intervals from the fast gradients, and the
// row's exact extremes: exact are the samples the fast pass does not cover
// and those whose interval reaches the row's extremes. `within` must be as
// long as `t`.
BoundedGradientRow BoundedGradientPlaneRow(Function function,
                                           std::span<const std::int32_t> versions, PlaneAxes axes,
                                           const Line& line, std::span<const double> t,
                                           PlaneShow show, const Light& light,
                                           std::span<ShownInterval> within);

// The step SpanBin(s, low, high) of each shown sample s of that row, decided
// on its interval where the interval lies in one step, from the exact
// gradient elsewhere. Returns how many took the exact gradient; never faults on the
// intervals BoundedGradientPlaneRow gave (its uncovered samples are exact).
std::size_t StepsOfBoundedRow(Function function, std::span<const std::int32_t> versions,
                              PlaneAxes axes, const Line& line, std::span<const double> t,
                              PlaneShow show, const Light& light,
                              std::span<const ShownInterval> within, double low, double high,
                              std::span<std::uint16_t> steps);

struct DecidedGradientRow {
    NoiseBulk::RowExtremes extremes;
    std::size_t exactSamples;  // how many took the exact gradient
};

// Both in one, for colour ends known before the row: the steps and the
// exact extremes of the shown samples.
DecidedGradientRow DecidedGradientPlaneRow(Function function,
                                           std::span<const std::int32_t> versions, PlaneAxes axes,
                                           const Line& line, std::span<const double> t,
                                           PlaneShow show, const Light& light, double low,
                                           double high, std::span<std::uint16_t> steps);

}  // namespace Study
