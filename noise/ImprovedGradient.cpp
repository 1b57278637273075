// The gradient of the improved noise of 2002.

#include "ExtendedGradients.h"
#include "ImprovedNoise.h"

namespace NoiseUnit {

using Platform::Extended;

namespace {

// The relative coordinates of the near (0) and far (1) corners along each axis.
using RelativeCoordinates = std::array<std::array<Extended, 2>, 3>;

// The gradient of Grad2002 at the corner (i, j, k) = bits of `corner`, hashed
// to h: its value (the one rounded sum, here kept extended) and its slope, a
// vector of 0s and +-1s.
void ImprovedCorner(std::int32_t h, int corner, const RelativeCoordinates& relative,
                    Extended& value, Formula::Slope<double>& slope) {
    const GradientTerms& terms = kGradientTerms[h & 15];
    value = relative[terms.first][(corner >> terms.first) & 1] * terms.firstSign +
            relative[terms.second][(corner >> terms.second) & 1] * terms.secondSign;
    double components[3] = {0, 0, 0};
    components[terms.first] = terms.firstSign;
    components[terms.second] = terms.secondSign;
    slope = {components[0], components[1], components[2]};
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
    Formula::CellCorners<Extended, double> corners;
    for (int i = 0; i < 8; ++i)
        ImprovedCorner(h[i], i, relative, corners.value[i], corners.slope[i]);
    return Formula::CellValueAndSlope(weights, corners);
}

Gradient PerlinGradient(double x, double y, double z) {
    return StoredGradient(PerlinCell(x, y, z).slope);
}

}  // namespace NoiseUnit
