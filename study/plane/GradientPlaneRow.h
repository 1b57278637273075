#pragma once

// One row of the plane's slope or relief, from exact gradients: the bulk
// evaluator's gradient rows of one version, or of two for their difference.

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

}  // namespace Study
