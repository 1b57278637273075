#pragma once

// The normal map of a plane: at each sample the unit normal of the height
// field h = s · v over the plane's two axes (u across, w up, in world units),
// v the value a height map of the same settings stores there and s the height
// scale in world units,
//   n = normalize(−s · ∂v/∂u, −s · ∂v/∂w, 1),
// from the exact gradient, each component c in [−1, 1] stored as the level
//   floor((c + 1) / 2 × (2^bits − 1) + 1/2),
// halves rounded up, everything carried with a 64-bit significand. Red holds
// n_u, blue n_z; green holds +n_w ("green up", the picture's top is +w) or
// −n_w ("green down"), the two conventions renderers read.

#include <array>
#include <cstdint>
#include <optional>

#include "NoiseFunction.h"

namespace Study {

enum class GreenAxis { Up, Down };

struct NormalMapSettings {
    int bits = 16;  // 8 or 16 per component
    GreenAxis green = GreenAxis::Up;
    double heightScale = 1.0;  // s, world units per unit of v

    friend bool operator==(const NormalMapSettings&, const NormalMapSettings&) = default;
};

inline constexpr double kMaxHeightScale = 1000.0;

// The component along `axis` of a gradient (x, y, z).
double SlopeAlong(const NoiseUnit::Gradient& gradient, Axis axis);

// The red, green and blue levels of the normal where v has the slopes
// `across` (∂v/∂u) and `up` (∂v/∂w).
std::array<std::uint16_t, 3> NormalLevels(double across, double up,
                                          const NormalMapSettings& settings);

// The levels NormalLevels gives for every pair of slopes within
// `acrossBound` of `across` and `upBound` of `up`, found on plain doubles;
// nothing where the bounds leave a level open.
std::optional<std::array<std::uint16_t, 3>> DecidedNormalLevels(double across, double up,
                                                                double acrossBound, double upBound,
                                                                const NormalMapSettings& settings);

}  // namespace Study
