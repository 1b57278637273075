#include "PlaneShow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Study {

namespace {

// Sampled highest: 1.65 for noise (2002), 0.94 (1985), 2.09 for the
// difference; 2.26, 1.44 and 2.76 for the octave sum.
constexpr double kSlopeTop = 2.5;
constexpr double kOctaveSlopeTop = 3.0;

}  // namespace

double FixedSlopeTop(Function function) {
    return function == Function::OctaveNoise ? kOctaveSlopeTop : kSlopeTop;
}

double SlopeOf(const NoiseUnit::Gradient& gradient) {
    // With a 64-bit significand the squares and their sum lose nothing that
    // shows once the root is rounded to double.
    const long double dx = gradient.dx, dy = gradient.dy, dz = gradient.dz;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

double Along(const NoiseUnit::Gradient& gradient, Axis axis) {
    return axis == Axis::X ? gradient.dx : axis == Axis::Y ? gradient.dy : gradient.dz;
}

double ReliefBrightness(double across, double up, const Light& light) {
    constexpr double kRadians = std::numbers::pi / 180;
    const double azimuth = light.azimuth * kRadians, elevation = light.elevation * kRadians;
    const double lx = std::cos(elevation) * std::sin(azimuth);
    const double ly = std::cos(elevation) * std::cos(azimuth);
    const double lz = std::sin(elevation);
    // The normal of the surface (a, b, e·f(a, b)) is (−e ∂f/∂a, −e ∂f/∂b, 1)
    // before it is scaled to unit length.
    const double nx = -light.exaggeration * across, ny = -light.exaggeration * up;
    const double lit = (nx * lx + ny * ly + lz) / std::hypot(nx, ny, 1.0);
    return std::clamp(lit, 0.0, 1.0);
}

}  // namespace Study
