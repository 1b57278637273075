// The gradient of the lattice noise of 1985, in each of its three variants.
// The variants that ignore y, or y and z, are evaluated as cells whose
// weights along the ignored axes are 0 (with slope 0): the interpolation then
// returns the near corners exactly, so no separate 1-D or 2-D formula is
// needed.

#include "ExtendedGradients.h"
#include "LatticeNoise.h"
#include "NoiseUnit.h"

namespace NoiseUnit {

using Platform::Extended;

namespace {

using Corners = Formula::CellCorners<Extended, double>;
using Weights = Formula::CellWeights<Extended>;

Extended Ease(double r0) {
    return Formula::CubicEase(Extended{r0});
}

Extended EaseSlope(double r0) {
    return Formula::CubicEaseSlope(Extended{r0});
}

// The far corners along the ignored axes repeat the near ones.
void RepeatAlongIgnoredAxes(Corners& corners, int kept) {
    for (int i = kept; i < 8; ++i) {
        corners.value[i] = corners.value[i % kept];
        corners.slope[i] = corners.slope[i % kept];
    }
}

CellAtPoint LatticeCell1(double x) {
    const LatticeSplit sx = LatticeSetup(x);
    const double fraction[2] = {sx.r0, sx.r1};
    const std::int32_t cell[2] = {sx.b0, sx.b1};
    Corners corners;
    for (int i = 0; i < 2; ++i) {
        const double g = LatticeGrad1[LatticePerm[cell[i]]];
        corners.value[i] = Extended{fraction[i]} * g;
        corners.slope[i] = {g, 0, 0};
    }
    RepeatAlongIgnoredAxes(corners, 2);
    return Formula::CellValueAndSlope(Weights{Ease(sx.r0), 0, 0, EaseSlope(sx.r0), 0, 0}, corners);
}

CellAtPoint LatticeCell2(double x, double y) {
    const LatticeSplit sx = LatticeSetup(x);
    const LatticeSplit sy = LatticeSetup(y);
    const PlaneHashes plane = HashPlane(sx, sy);
    const std::int32_t hash[4] = {plane.b00, plane.b10, plane.b01, plane.b11};
    const double rx[2] = {sx.r0, sx.r1};
    const double ry[2] = {sy.r0, sy.r1};
    Corners corners;
    for (int i = 0; i < 4; ++i) {
        const auto& g = LatticeGrad2[hash[i]];
        corners.value[i] = Extended{rx[i & 1]} * g[0] + Extended{ry[i >> 1]} * g[1];
        corners.slope[i] = {g[0], g[1], 0};
    }
    RepeatAlongIgnoredAxes(corners, 4);
    return Formula::CellValueAndSlope(
        Weights{Ease(sx.r0), Ease(sy.r0), 0, EaseSlope(sx.r0), EaseSlope(sy.r0), 0}, corners);
}

CellAtPoint LatticeCell3(double x, double y, double z) {
    const LatticeSplit sx = LatticeSetup(x);
    const LatticeSplit sy = LatticeSetup(y);
    const LatticeSplit sz = LatticeSetup(z);
    const PlaneHashes plane = HashPlane(sx, sy);
    const std::int32_t hash[4] = {plane.b00, plane.b10, plane.b01, plane.b11};
    const std::int32_t bz[2] = {sz.b0, sz.b1};
    const double rx[2] = {sx.r0, sx.r1};
    const double ry[2] = {sy.r0, sy.r1};
    const double rz[2] = {sz.r0, sz.r1};
    Corners corners;
    for (int i = 0; i < 8; ++i) {
        // The z cell is added to the plane's hash: no third lookup.
        const auto& g = LatticeGrad3[hash[i & 3] + bz[i >> 2]];
        corners.value[i] =
            Formula::Dot3<Extended>(rx[i & 1], ry[(i >> 1) & 1], rz[i >> 2], g[0], g[1], g[2]);
        corners.slope[i] = {g[0], g[1], g[2]};
    }
    return Formula::CellValueAndSlope(Weights{Ease(sx.r0), Ease(sy.r0), Ease(sz.r0),
                                              EaseSlope(sx.r0), EaseSlope(sy.r0), EaseSlope(sz.r0)},
                                      corners);
}

}  // namespace

CellAtPoint pPerlinCell(double x, double y, double z) {
    FillLatticeTablesOnFirstUse();
    switch (LatticeDimension) {
        case 2:
            return LatticeCell2(x, y);
        case 3:
            return LatticeCell3(x, y, z);
        default:
            return LatticeCell1(x);
    }
}

Gradient pPerlinGradient(double x, double y, double z) {
    return StoredGradient(pPerlinCell(x, y, z).slope);
}

}  // namespace NoiseUnit
