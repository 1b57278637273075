// The gradient of the improved noise of 2002.

#include "ExtendedGradients.h"
#include "ImprovedNoise.h"

namespace NoiseUnit {

using Platform::Extended;

namespace {

// A gradient of Grad2002 at the corner hashed to h: its value (the one rounded
// sum, here kept extended) and its slope, a vector of 0s and +-1s.
void ImprovedCorner(std::int32_t h, const std::array<Extended, 3>& relative, Extended& value,
                    Formula::Slope<Extended>& slope) {
    const GradientTerms& terms = kGradientTerms[h & 15];
    value = relative[terms.first] * terms.firstSign + relative[terms.second] * terms.secondSign;
    std::array<Extended, 3> components{};
    components[terms.first] = terms.firstSign;
    components[terms.second] = terms.secondSign;
    slope = {components[0], components[1], components[2]};
}

}  // namespace

ExtendedSlope PerlinSlope(double x, double y, double z) {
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
    const Extended relativeX[2] = {fx, fx - 1};
    const Extended relativeY[2] = {fy, fy - 1};
    const Extended relativeZ[2] = {fz, fz - 1};
    Formula::CellCorners<Extended> corners;
    for (int i = 0; i < 8; ++i)
        ImprovedCorner(h[i], {relativeX[i & 1], relativeY[(i >> 1) & 1], relativeZ[i >> 2]},
                       corners.value[i], corners.slope[i]);
    return Formula::CellSlope(weights, corners);
}

Gradient PerlinGradient(double x, double y, double z) {
    return StoredGradient(PerlinSlope(x, y, z));
}

}  // namespace NoiseUnit
