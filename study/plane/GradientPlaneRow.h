#pragma once

// One row of the plane's slope or relief: from exact gradients (the bulk
// evaluator's gradient rows of one version, or of two for their difference),
// or as colour steps decided on the fast gradient, exact where its bound
// leaves a step open.

#include <cstddef>
#include <cstdint>
#include <span>

#include "PlaneShow.h"
#include "PlaneView.h"

namespace Study {

// For each t of `line`, the slope |∇f| or the relief's brightness (`show`)
// of `versions[0]`'s function or, with two versions, of the difference
// versions[0] − versions[1] (the slope |∇f₀ − ∇f₁|, the relief of h = e·d).
// `axes` are the plane's, which the relief is lit over. Raises the faults the
// values raise, at the first faulting sample.
void GradientPlaneRow(Function function, std::span<const std::int32_t> versions, PlaneAxes axes,
                      const Line& line, std::span<const double> t, PlaneShow show,
                      const Light& light, std::span<double> out);

struct DecidedGradientRow {
    NoiseBulk::RowExtremes extremes;
    std::size_t exactSamples;  // how many took the exact gradient
};

// The same row as colour steps: for each t the step
// SpanBin(s, low, high) of the sample s that GradientPlaneRow gives there,
// and the row's extremes of s (exact, the first met winning ties), as
// GradientPlaneRow's samples give them. Each step is decided on the fast
// gradient where its bound keeps s inside one step, from the exact gradient
// elsewhere, and so are the extremes. Raises the faults GradientPlaneRow
// raises, at the same sample.
DecidedGradientRow DecidedGradientPlaneRow(Function function,
                                           std::span<const std::int32_t> versions, PlaneAxes axes,
                                           const Line& line, std::span<const double> t,
                                           PlaneShow show, const Light& light, double low,
                                           double high, std::span<std::uint16_t> steps);

}  // namespace Study
