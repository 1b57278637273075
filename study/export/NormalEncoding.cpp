#include "NormalEncoding.h"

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

}  // namespace Study
