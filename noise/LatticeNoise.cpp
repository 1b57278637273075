// The lattice noise of 1985: random gradients on the integer lattice, drawn
// once from a fixed sequence on first use.

#include "LatticeNoise.h"

#include <cmath>

#include "ImprovedNoise.h"
#include "NoiseUnit.h"

namespace NoiseUnit {

using Platform::Extended;

std::int32_t LatticeDimension = 3;

std::array<std::int32_t, kLatticeTableSize> LatticePerm{};
std::array<double, kLatticeTableSize> LatticeGrad1{};
std::array<std::array<double, 2>, kLatticeTableSize> LatticeGrad2{};
std::array<std::array<double, 3>, kLatticeTableSize> LatticeGrad3{};
std::int32_t LatticeNeedInit = 1;
std::uint32_t RandomState = 0;

namespace {

constexpr std::uint32_t kRandomMultiplier = 134775813;

// A draw of range 512 as a gradient component: a multiple of 1/256 from -1 to
// 255/256.
double DrawComponent() {
    const auto r = static_cast<std::int32_t>(RandomDraw(kLatticeDrawRange) % 512);
    return static_cast<double>(r - 256) / 256;
}

// The length of a vector from its extended sum of squares, held as a double.
double StoredLength(Extended sumOfSquares) {
    return Platform::RoundToDouble(std::sqrt(sumOfSquares));
}

double DivideStored(double component, double length) {
    return Platform::RoundToDouble(Platform::Divide(component, length));
}

}  // namespace

std::uint32_t RandomDraw(std::uint32_t range) {
    RandomState = RandomState * kRandomMultiplier + 1;  // unsigned: wraps mod 2^32
    return static_cast<std::uint32_t>((std::uint64_t{RandomState} * range) >> 32);
}

void Normalize2(double& c0, double& c1) {
    const double s = StoredLength(Extended{c0} * c0 + Extended{c1} * c1);
    c0 = DivideStored(c0, s);
    c1 = DivideStored(c1, s);
}

void Normalize3(double& c0, double& c1, double& c2) {
    const double s = StoredLength((Extended{c0} * c0 + Extended{c1} * c1) + Extended{c2} * c2);
    c0 = DivideStored(c0, s);
    c1 = DivideStored(c1, s);
    c2 = DivideStored(c2, s);
}

void InitLatticeTables() {
    for (int i = 0; i < kLatticeCells; ++i) {
        LatticePerm[i] = i;
        LatticeGrad1[i] = DrawComponent();
        auto& g2 = LatticeGrad2[i];
        for (double& component : g2) component = DrawComponent();
        Normalize2(g2[0], g2[1]);
        auto& g3 = LatticeGrad3[i];
        for (double& component : g3) component = DrawComponent();
        Normalize3(g3[0], g3[1], g3[2]);
    }
    // The swap partner is a draw of range 512 reduced modulo 256, which is not
    // the sequence that draws of range 256 would give. i = 0 swaps too.
    for (int i = kLatticeCells - 1; i >= 0; --i) {
        const std::int32_t kept = LatticePerm[i];
        const auto j = static_cast<std::int32_t>(RandomDraw(kLatticeDrawRange) % 256);
        LatticePerm[i] = LatticePerm[j];
        LatticePerm[j] = kept;
    }
    for (int i = 0; i < kLatticeCells + 2; ++i) {
        LatticePerm[kLatticeCells + i] = LatticePerm[i];
        LatticeGrad1[kLatticeCells + i] = LatticeGrad1[i];
        LatticeGrad2[kLatticeCells + i] = LatticeGrad2[i];
        LatticeGrad3[kLatticeCells + i] = LatticeGrad3[i];
    }
}

double pPerlin1(double x) {
    const LatticeSplit sx = LatticeSetup(x);
    const double ease = CubicEase(sx.r0);
    const double u = Platform::RoundToDouble(Extended{sx.r0} * LatticeGrad1[LatticePerm[sx.b0]]);
    const double v = Platform::RoundToDouble(Extended{sx.r1} * LatticeGrad1[LatticePerm[sx.b1]]);
    return Lerp(ease, u, v);
}

double pPerlin2(double x, double y) {
    const LatticeSplit sx = LatticeSetup(x);
    const LatticeSplit sy = LatticeSetup(y);
    const PlaneHashes corner = HashPlane(sx, sy);
    const double easeX = CubicEase(sx.r0);
    const double easeY = CubicEase(sy.r0);
    const double a =
        Lerp(easeX, GradDot2(corner.b00, sx.r0, sy.r0), GradDot2(corner.b10, sx.r1, sy.r0));
    const double b =
        Lerp(easeX, GradDot2(corner.b01, sx.r0, sy.r1), GradDot2(corner.b11, sx.r1, sy.r1));
    return Lerp(easeY, a, b);
}

double pPerlin3(double x, double y, double z) {
    const LatticeSplit sx = LatticeSetup(x);
    const LatticeSplit sy = LatticeSetup(y);
    const LatticeSplit sz = LatticeSetup(z);
    // The z cell is added to the plane's hash, and the sum is the gradient
    // index itself: there is no third lookup.
    const PlaneHashes corner = HashPlane(sx, sy);
    const double easeX = CubicEase(sx.r0);
    const double easeY = CubicEase(sy.r0);
    const double easeZ = CubicEase(sz.r0);

    const auto layer = [&](std::int32_t bz, double rz) {
        const double a = Lerp(easeX, GradDot3(corner.b00 + bz, sx.r0, sy.r0, rz),
                              GradDot3(corner.b10 + bz, sx.r1, sy.r0, rz));
        const double b = Lerp(easeX, GradDot3(corner.b01 + bz, sx.r0, sy.r1, rz),
                              GradDot3(corner.b11 + bz, sx.r1, sy.r1, rz));
        return Lerp(easeY, a, b);
    };
    const double lower = layer(sz.b0, sz.r0);
    const double upper = layer(sz.b1, sz.r1);
    return Lerp(easeZ, lower, upper);
}

void FillLatticeTablesOnFirstUse() {
    // The flag is cleared before the fill begins.
    if (LatticeNeedInit == 1) {
        LatticeNeedInit = 0;
        InitLatticeTables();
    }
}

double pPerlin(double x, double y, double z) {
    FillLatticeTablesOnFirstUse();
    switch (LatticeDimension) {
        case 2:
            return pPerlin2(x, y);
        case 3:
            return pPerlin3(x, y, z);
        default:
            return pPerlin1(x);
    }
}

}  // namespace NoiseUnit
