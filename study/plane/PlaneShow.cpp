#include "PlaneShow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CertifiedDomain.h"
#include "CertifiedLipschitz.h"

namespace Study {

namespace {

// Above every slope met on 4 · 10⁶ random points of [0, 256)³: 1.65 for
// noise (2002), 0.94 (1985); 2.26 and 1.44 for the octave sum.
constexpr double kUncertifiedTop = 4.0;

// A row of the table as a bound on its domain, at the scale it applies.
struct Bound {
    NoiseUnit::DomainBox domain;
    double upper;
};

void AddRows(std::vector<Bound>& bounds, std::string_view function, double scale) {
    for (const NoiseUnit::CertifiedLipschitz& row : NoiseUnit::CertifiedLipschitzConstants())
        if (row.function == function)
            if (const auto domain = NoiseUnit::ParseCertifiedDomain(row.domain))
                bounds.push_back({*domain, row.upper * scale});
}

// The region cut along every row's bounds inside it: on each axis the pieces
// [cuts[i], cuts[i + 1]), the last one closed at the region's end. Each piece
// lies wholly inside or wholly outside every row.
std::vector<double> Cuts(const std::vector<Bound>& bounds, double from, double to, int axis) {
    std::vector<double> cuts{from};
    for (const Bound& bound : bounds)
        for (const double end : {bound.domain.low[axis], bound.domain.high[axis]})
            if (from < end && end <= to) cuts.push_back(end);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.push_back(to);  // the closed end of the last piece
    return cuts;
}

// Whether the row holds the piece [low, high) on each axis (up to `high`
// itself where the piece is the region's last).
bool HoldsPiece(const NoiseUnit::DomainBox& domain, const std::array<double, 3>& low,
                const std::array<double, 3>& high, const std::array<bool, 3>& closed) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!(domain.low[axis] <= low[axis])) return false;
        if (closed[axis] ? !(high[axis] < domain.high[axis]) : !(high[axis] <= domain.high[axis]))
            return false;
    }
    return true;
}

// The largest, over the pieces of the region, of the least bound among the
// rows holding the piece: a proven top of the slope on the whole region, or
// nothing where some piece lies in no row.
std::optional<double> CoveredTop(const std::vector<Bound>& bounds, const SampleBox& region) {
    std::array<std::vector<double>, 3> cuts;
    for (int axis = 0; axis < 3; ++axis)
        cuts[axis] = Cuts(bounds, region.from[axis], region.to[axis], axis);
    double top = 0.0;
    std::array<std::size_t, 3> i{};
    for (i[0] = 0; i[0] + 1 < cuts[0].size(); ++i[0])
        for (i[1] = 0; i[1] + 1 < cuts[1].size(); ++i[1])
            for (i[2] = 0; i[2] + 1 < cuts[2].size(); ++i[2]) {
                std::array<double, 3> low, high;
                std::array<bool, 3> closed;
                for (int axis = 0; axis < 3; ++axis) {
                    low[axis] = cuts[axis][i[axis]];
                    high[axis] = cuts[axis][i[axis] + 1];
                    closed[axis] = i[axis] + 2 == cuts[axis].size();
                }
                double least = HUGE_VAL;
                for (const Bound& bound : bounds)
                    if (HoldsPiece(bound.domain, low, high, closed))
                        least = std::min(least, bound.upper);
                if (least == HUGE_VAL) return std::nullopt;
                top = std::max(top, least);
            }
    return top;
}

std::vector<Bound> CollectBounds(bool octaves, bool lattice) {
    const std::string year = lattice ? "1985" : "2002";
    std::vector<Bound> bounds;
    if (octaves) {
        AddRows(bounds, "opnoise" + year, 1.0);
    } else {
        AddRows(bounds, "noise" + year, 1.0);
        AddRows(bounds, lattice ? "pPerlin" : "Perlin", 0.5);  // exact: a power of two
    }
    return bounds;
}

// The rows of noise() and of the octave sum under each version, read from the
// compiled table once: the bar asks for them at every paint.
const std::vector<Bound>& BoundsOf(Function function, bool lattice) {
    static const std::array<std::vector<Bound>, 4> all{
        CollectBounds(false, false), CollectBounds(false, true), CollectBounds(true, false),
        CollectBounds(true, true)};
    return all[(function == Function::OctaveNoise ? 2 : 0) + (lattice ? 1 : 0)];
}

double CertifiedTop(Function function, std::int32_t version, const SampleBox& region) {
    const std::vector<Bound>& bounds = BoundsOf(function, version == kLatticeVersion);
    if (const std::optional<double> top = CoveredTop(bounds, region)) return *top;
    double largest = 0.0;
    for (const Bound& bound : bounds) largest = std::max(largest, bound.upper);
    return largest > 0.0 ? largest : kUncertifiedTop;
}

}  // namespace

double FixedSlopeTop(Function function, std::span<const std::int32_t> versions, bool difference,
                     const SampleBox& region) {
    if (difference && versions.size() >= 2)
        return CertifiedTop(function, versions[0], region) +
               CertifiedTop(function, versions[1], region);
    double top = 0.0;
    for (const std::int32_t version : versions)
        top = std::max(top, CertifiedTop(function, version, region));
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
