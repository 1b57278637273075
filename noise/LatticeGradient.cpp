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

using Weights = Formula::CellWeights<Extended>;
using Values = std::array<Extended, 8>;
using Vector = Formula::Slope<double>;

Extended Ease(double r0) {
    return Formula::CubicEase(Extended{r0});
}

Extended EaseSlope(double r0) {
    return Formula::CubicEaseSlope(Extended{r0});
}

// The far corners along the ignored axes repeat the near ones.
void RepeatAlongIgnoredAxes(Values& values, int kept) {
    for (int i = kept; i < 8; ++i) values[i] = values[i % kept];
}

CellAtPoint LatticeCell1(double x) {
    const LatticeSplit sx = LatticeSetup(x);
    const double fraction[2] = {sx.r0, sx.r1};
    const double g[2] = {LatticeGrad1[LatticePerm[sx.b0]], LatticeGrad1[LatticePerm[sx.b1]]};
    Values values;
    for (int i = 0; i < 2; ++i) values[i] = Extended{fraction[i]} * g[i];
    RepeatAlongIgnoredAxes(values, 2);
    return Formula::CellValueAndSlope(Weights{Ease(sx.r0), 0, 0, EaseSlope(sx.r0), 0, 0}, values,
                                      [&](int i) {
                                          return Vector{g[i & 1], 0, 0};
                                      });
}

CellAtPoint LatticeCell2(double x, double y) {
    const LatticeSplit sx = LatticeSetup(x);
    const LatticeSplit sy = LatticeSetup(y);
    const PlaneHashes plane = HashPlane(sx, sy);
    const std::int32_t hash[4] = {plane.b00, plane.b10, plane.b01, plane.b11};
    const double rx[2] = {sx.r0, sx.r1};
    const double ry[2] = {sy.r0, sy.r1};
    Values values;
    for (int i = 0; i < 4; ++i) {
        const auto& g = LatticeGrad2[hash[i]];
        values[i] = Extended{rx[i & 1]} * g[0] + Extended{ry[i >> 1]} * g[1];
    }
    RepeatAlongIgnoredAxes(values, 4);
    return Formula::CellValueAndSlope(
        Weights{Ease(sx.r0), Ease(sy.r0), 0, EaseSlope(sx.r0), EaseSlope(sy.r0), 0}, values,
        [&](int i) {
            const auto& g = LatticeGrad2[hash[i & 3]];
            return Vector{g[0], g[1], 0};
        });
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
    // The z cell is added to the plane's hash: no third lookup.
    const auto gradient = [&](int i) -> const auto& {
        return LatticeGrad3[hash[i & 3] + bz[i >> 2]];
    };
    Values values;
    for (int i = 0; i < 8; ++i) {
        const auto& g = gradient(i);
        values[i] =
            Formula::Dot3<Extended>(rx[i & 1], ry[(i >> 1) & 1], rz[i >> 2], g[0], g[1], g[2]);
    }
    return Formula::CellValueAndSlope(Weights{Ease(sx.r0), Ease(sy.r0), Ease(sz.r0),
                                              EaseSlope(sx.r0), EaseSlope(sy.r0), EaseSlope(sz.r0)},
                                      values, [&](int i) {
                                          const auto& g = gradient(i);
                                          return Vector{g[0], g[1], g[2]};
                                      });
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
