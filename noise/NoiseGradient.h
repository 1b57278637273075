#pragma once

// The exact gradient of each noise function: the partial derivatives along x,
// y and z of the polynomial that the function is inside the cell the point's
// split puts it in, at the point, carried with a 64-bit significand and
// rounded to double once per component. Conventions where a function is not
// differentiable:
//
// - On a cell face (a fraction of 0), the one-sided derivative of the cell
//   the split puts the point in, the one on the face's side away from 0
//   (away from -4096 in the 1985 version): in 2002 [3, 4) for 3 and (-4, -3]
//   for -3. Where truncation makes the faces jumps (below 0 in 2002, below
//   -4096 in 1985) that is the derivative from below; elsewhere both sides
//   agree.
// - The 1985 version splits the shifted coordinate w + 4096 as rounded to
//   double; the gradient is that of the polynomial at those fractions.
// - noise() of the improved version folds each coordinate to its absolute
//   value: the chain rule with the coordinate's sign, and at 0 and -0 (which
//   the fold leaves as they are) the derivative of the side x >= 0.
// - noise() where its clamp acts: 0 where the stretched value (before the
//   clamp, as the value computes it) lies below 0 or above 1; on the edge (the
//   stretched value exactly 0 or 1) the unclamped one.
// - opnoise(): the octaves' gradients, each under the same conventions, times
//   their frequencies and amplitudes, summed and divided by the amplitude sum.
//
// Each component lies within 2^-53 |D| + 2^-56 M + 2^-1075 of the
// polynomial's exact derivative D, M being the same derivative evaluated on
// absolute values (every difference taken as a sum) from the eased weights,
// their slopes and the corner values. The last term is the rounding of a
// component too small for a normal double (near a corner, where a fraction
// of 2^-600 has a slope of 2^-1195 or so): the extended steps never
// underflow, the stored double does.
//
// Each gradient raises exactly the faults its value raises at the same
// coordinates and under the same settings, and (but for a normalization
// window so narrow that the slope of noise() leaves the double range, an
// overflow) no other. Safe on any thread under the conditions of noiseOf().

#include <cstdint>

#include "GradientFormulas.h"

namespace NoiseUnit {

// Three doubles in a row (x, y, z), as an array of gradients wants them.
using Gradient = Formula::Slope<double>;
static_assert(sizeof(Gradient) == 3 * sizeof(double));

Gradient PerlinGradient(double x, double y, double z);

// Fills the 1985 tables on the first call, as pPerlin() does; follows
// LatticeDimension (the 1-D and 2-D variants have zero slope along the axes
// they ignore).
Gradient pPerlinGradient(double x, double y, double z);

Gradient noiseGradientOf(std::int32_t version, double x, double y, double z);
Gradient opnoiseGradientOf(std::int32_t version, std::int32_t octaves, double persistence, double x,
                           double y, double z);

}  // namespace NoiseUnit
