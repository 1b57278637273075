#pragma once

// What the plane shows of the function: its value, its slope |∇f| (the
// Euclidean norm of the exact gradient), or its relief, the height field
// h = e·f over the plane's two axes lit by a distant light, each pixel as
// bright as Lambert's law makes it: max(0, n·l), n the unit normal of h from
// the exact gradient and l the unit vector towards the light.

#include <cstdint>
#include <span>

#include "NoiseFunction.h"
#include "NoiseGradient.h"
#include "PlaneView.h"

namespace Study {

enum class PlaneShow { Value, Slope, Relief };

struct Light {
    // Degrees clockwise from the picture's up (the plane's vertical axis), as
    // a compass reads them: 315 lights from the upper left.
    double azimuth = 315.0;
    // Degrees above the plane: 90 is straight overhead.
    double elevation = 45.0;
    // e in h = e·f.
    double exaggeration = 1.0;
};

inline constexpr double kDefaultAzimuth = 315.0;
inline constexpr double kDefaultElevation = 45.0;
inline constexpr double kDefaultExaggeration = 1.0;

// The top of the slope's fixed colour range for pictures of `function` in
// `versions` shown together over the samples `region`. For each version the
// certified Lipschitz constants (the upper ends of the compiled table's rows:
// noise()'s own and half its raw generator's, since its gradient is the raw
// one over 2, or 0 where it clamps) cut the region into pieces, each taking
// the least constant of the rows that hold it; the version's top is the
// largest of those. The top is the largest of the versions' or, for the
// difference of two, the sum of their two, which bounds |∇f₀ − ∇f₁|. So no
// slope the pictures show is above it. Where a piece lies in no row (the 1985
// octave sum below −4096) the version's largest constant is used, unproven
// there; a version without any row (a table without it) has the top 4, above
// every slope met in sampling.
double FixedSlopeTop(Function function, std::span<const std::int32_t> versions, bool difference,
                     const SampleBox& region);

// The Euclidean norm of a gradient.
double SlopeOf(const NoiseUnit::Gradient& gradient);

// One component of a gradient.
double Along(const NoiseUnit::Gradient& gradient, Axis axis);

// The brightness, in [0, 1], of the relief where f rises by `across` per unit
// along the picture's horizontal axis and by `up` along its vertical one.
double ReliefBrightness(double across, double up, const Light& light);

// The light as the brightness uses it: the unit vector towards it and the
// exaggeration. Worked out once for a picture's samples; the brightness
// from it is ReliefBrightness's, bit for bit.
struct LightVector {
    double x, y, z;
    double exaggeration;
};
LightVector VectorOf(const Light& light);
double ReliefBrightness(double across, double up, const LightVector& light);

}  // namespace Study
