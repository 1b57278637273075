#include "NormalEncoding.h"

#include <cmath>

#include "Extended.h"

namespace Study {

using Platform::Extended;

namespace {

// The level of a component c in [−1, 1]. The scaled value is non-negative,
// so the conversion's truncation is the floor; a component rounded a hair
// past ±1 is held to the ends.
std::uint16_t Level(Extended component, Extended top) {
    const Extended scaled = (component + 1) / 2 * top + 0.5L;
    if (!(scaled > 0)) return 0;
    if (!(scaled < top)) return static_cast<std::uint16_t>(top);
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(scaled));
}

}  // namespace

double SlopeAlong(const NoiseUnit::Gradient& gradient, Axis axis) {
    return axis == Axis::X ? gradient.dx : axis == Axis::Y ? gradient.dy : gradient.dz;
}

std::array<std::uint16_t, 3> NormalLevels(double across, double up,
                                          const NormalMapSettings& settings) {
    const Extended scale = settings.heightScale;
    const Extended u = -scale * across;
    const Extended w = -scale * up;
    const Extended length = std::sqrt(u * u + w * w + 1);
    const Extended top = (1 << settings.bits) - 1;
    const Extended green = settings.green == GreenAxis::Up ? w : -w;
    return {Level(u / length, top), Level(green / length, top), Level(1 / length, top)};
}

// Let a, b be slopes within the bounds of `across` and `up`, X the scaled
// value (c + 1) / 2 × top + 1/2 of a component c as NormalLevels computes it
// from them, and S the same scaled value computed here on doubles from
// `across` and `up`. NormalLevels' level is X clamped: 0 for X <= 0, top for
// X >= top, else floor(X); it never decreases as X grows. So where the levels
// of S - r and S + r agree for some r >= |X - S|, that is the level. Three
// distances make up |X - S|:
//
// - Between the unrounded normals at (a, b) and at (across, up). With
//   p = -s a, q = -s b and L = sqrt(p^2 + q^2 + 1) the components are
//   p / L, q / L and 1 / L, whose partial derivatives by p and q have
//   magnitudes (1 + q^2) / L^3 <= 1, |p q| / L^3 <= 1/2, (1 + p^2) / L^3 <= 1
//   and |p| / L^3, |q| / L^3 <= 1. Along the segment between the two points
//   each component therefore moves at most |Δp| + |Δq| <= |s| (acrossBound +
//   upBound), and the scaled value top / 2 times that.
// - NormalLevels' own roundings, 64-bit significands: p, q, their squares,
//   the sums, the square root and the quotient put each component within a
//   relative 10 × 2^-64 of the unrounded one (and |c| <= 1); adding 1, the
//   product by top and adding 1/2 add at most 2 top 2^-64 more: in all below
//   8 top 2^-64 < 2^-45.
// - The same steps here on doubles: below 8 top 2^-53 < 2^-34.
//
// r adds 2^-30 to the first distance, well above the other two and the
// roundings of r, S - r and S + r themselves (all of magnitude below 2^18,
// so each within 2^-36), and the factor 1 + 2^-20 covers r's relative
// rounding. A bound of +infinity or a NaN leaves r not below 1, and then
// nothing is decided.
std::optional<std::array<std::uint16_t, 3>> DecidedNormalLevels(double across, double up,
                                                                double acrossBound, double upBound,
                                                                const NormalMapSettings& settings) {
    const double scale = settings.heightScale;
    const double top = (1 << settings.bits) - 1;
    const double r =
        (std::fabs(scale) * (acrossBound + upBound) * (top / 2) + 0x1p-30) * (1 + 0x1p-20);
    if (!(r < 1)) return std::nullopt;
    const double u = -scale * across;
    const double w = -scale * up;
    const double length = std::sqrt(u * u + w * w + 1);
    const double green = settings.green == GreenAxis::Up ? w : -w;
    const std::array<double, 3> components = {u / length, green / length, 1 / length};
    const auto level = [&](double scaled) {
        return scaled <= 0 ? 0.0 : scaled >= top ? top : std::floor(scaled);
    };
    std::array<std::uint16_t, 3> levels;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const double scaled = (components[k] + 1) / 2 * top + 0.5;
        const double low = level(scaled - r);
        if (!(low == level(scaled + r))) return std::nullopt;
        levels[k] = static_cast<std::uint16_t>(low);
    }
    return levels;
}

}  // namespace Study
