// The gradient of the improved noise of 2002.

#include "ExtendedGradients.h"
#include "ImprovedNoise.h"

namespace NoiseUnit {

using Platform::Extended;

namespace {

// The relative coordinates of the near (0) and far (1) corners along each axis.
using RelativeCoordinates = std::array<std::array<Extended, 2>, 3>;

// The gradient vector of each low four bits of a hash: the slope of
// Grad2002's value, a vector of 0s and +-1s. Looked up whole: built in place
// from kGradientTerms at every corner, its two written components stalled the
// read of the vector that followed.
constexpr std::array<Formula::Slope<double>, 16> GradientVectors() {
    std::array<Formula::Slope<double>, 16> vectors{};
    for (std::size_t h = 0; h < 16; ++h) {
        double components[3] = {0, 0, 0};
        components[kGradientTerms[h].first] = kGradientTerms[h].firstSign;
        components[kGradientTerms[h].second] = kGradientTerms[h].secondSign;
        vectors[h] = {components[0], components[1], components[2]};
    }
    return vectors;
}

constexpr std::array<Formula::Slope<double>, 16> kGradientVectors = GradientVectors();

// Grad2002's value at the corner (i, j, k) = bits of `corner`, hashed to h:
// the one rounded sum, here kept extended.
Extended ImprovedCornerValue(std::int32_t h, int corner, const RelativeCoordinates& relative) {
    const GradientTerms& terms = kGradientTerms[h & 15];
    return relative[terms.first][(corner >> terms.first) & 1] * terms.firstSign +
           relative[terms.second][(corner >> terms.second) & 1] * terms.secondSign;
}

}  // namespace

CellAtPoint PerlinCell(double x, double y, double z) {
    // The same splits as the value, in the same order, with the same faults.
    const CellSplit sx = SplitCoordinate(x);
    const CellSplit sy = SplitCoordinate(y);
    const CellSplit sz = SplitCoordinate(z);
    const Extended fx = sx.fraction;
    const Extended fy = sy.fraction;
    const Extended fz = sz.fraction;
    const Formula::CellWeights<Extended> weights{
        Formula::QuinticEase(fx),      Formula::QuinticEase(fy),
        Formula::QuinticEase(fz),      Formula::QuinticEaseSlope(fx),
        Formula::QuinticEaseSlope(fy), Formula::QuinticEaseSlope(fz)};

    const std::array<std::int32_t, 8> h = ImprovedCornerHashes(sx.cell, sy.cell, sz.cell);
    const RelativeCoordinates relative = {{{fx, fx - 1}, {fy, fy - 1}, {fz, fz - 1}}};
    std::array<Extended, 8> values;
    for (int i = 0; i < 8; ++i) values[i] = ImprovedCornerValue(h[i], i, relative);
    return Formula::CellValueAndSlope(
        weights, values, [&](int i) -> const auto& { return kGradientVectors[h[i] & 15]; });
}

Gradient PerlinGradient(double x, double y, double z) {
    return StoredGradient(PerlinCell(x, y, z).slope);
}

}  // namespace NoiseUnit
