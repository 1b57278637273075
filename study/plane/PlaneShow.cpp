#include "PlaneShow.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "CertifiedLipschitz.h"

namespace Study {

namespace {

// Above every slope met on 4 · 10⁶ random points of [0, 256)³: 1.65 for
// noise (2002), 0.94 (1985); 2.26 and 1.44 for the octave sum.
constexpr double kUncertifiedTop = 4.0;

// The largest upper end among the rows of the function of one version: each
// row bounds the slope on its domain, so the largest bounds it on all of
// them, however many domains the table holds.
double CertifiedTop(Function function, std::int32_t version) {
    const std::string name = (function == Function::OctaveNoise ? "opnoise" : "noise") +
                             std::to_string(version == kLatticeVersion ? 1985 : 2002);
    double top = 0.0;
    for (const NoiseUnit::CertifiedLipschitz& row : NoiseUnit::CertifiedLipschitzConstants())
        if (row.function == name) top = std::max(top, row.upper);
    return top > 0.0 ? top : kUncertifiedTop;
}

}  // namespace

double FixedSlopeTop(Function function, std::span<const std::int32_t> versions, bool difference) {
    if (difference && versions.size() >= 2)
        return CertifiedTop(function, versions[0]) + CertifiedTop(function, versions[1]);
    double top = 0.0;
    for (const std::int32_t version : versions)
        top = std::max(top, CertifiedTop(function, version));
    return top > 0.0 ? top : kUncertifiedTop;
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

LightVector VectorOf(const Light& light) {
    constexpr double kRadians = std::numbers::pi / 180;
    const double azimuth = light.azimuth * kRadians, elevation = light.elevation * kRadians;
    return {std::cos(elevation) * std::sin(azimuth), std::cos(elevation) * std::cos(azimuth),
            std::sin(elevation), light.exaggeration};
}

double ReliefBrightness(double across, double up, const LightVector& light) {
    // The normal of the surface (a, b, e·f(a, b)) is (−e ∂f/∂a, −e ∂f/∂b, 1)
    // before it is scaled to unit length.
    const double nx = -light.exaggeration * across, ny = -light.exaggeration * up;
    const double lit = (nx * light.x + ny * light.y + light.z) / std::hypot(nx, ny, 1.0);
    return std::clamp(lit, 0.0, 1.0);
}

double ReliefBrightness(double across, double up, const Light& light) {
    return ReliefBrightness(across, up, VectorOf(light));
}

}  // namespace Study
