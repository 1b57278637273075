// Lanes of the fast evaluation shared by the value and the gradient passes:
// the splits of the coordinates into cells and fractions, the corner hashes
// of the improved noise and the corner gradients of the lattice noise, each
// exactly as the noise unit forms them. Included once per instruction set
// from a file that includes hwy/foreach_target.h.

// Per-target include guard, toggled by each pass of foreach_target.
#if defined(NOISEBULK_FAST_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef NOISEBULK_FAST_LANES_INL_H_
#undef NOISEBULK_FAST_LANES_INL_H_
#else
#define NOISEBULK_FAST_LANES_INL_H_
#endif

#include <hwy/highway.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "ImprovedNoise.h"
#include "LatticeNoise.h"
#include "NoiseBulk.h"
#include "NoiseFormulas.h"

HWY_BEFORE_NAMESPACE();
namespace NoiseBulk {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;
namespace Formula = NoiseUnit::Formula;

using D = hn::ScalableTag<double>;
using DI = hn::Rebind<std::int32_t, D>;  // cell indices, one per double lane
using DL = hn::Rebind<std::int64_t, D>;  // gather indices into double tables
using V = hn::Vec<D>;
using VI = hn::Vec<DI>;
using M = hn::Mask<D>;

// Lanes of doubles with the operators the noise unit's formulas use; each
// operation is one rounded double operation (no fused multiply-add).
struct Lanes {
    V v;
    friend HWY_ATTR Lanes operator+(Lanes a, Lanes b) { return {hn::Add(a.v, b.v)}; }
    friend HWY_ATTR Lanes operator-(Lanes a, Lanes b) { return {hn::Sub(a.v, b.v)}; }
    friend HWY_ATTR Lanes operator*(Lanes a, Lanes b) { return {hn::Mul(a.v, b.v)}; }
    friend HWY_ATTR Lanes operator/(Lanes a, Lanes b) { return {hn::Div(a.v, b.v)}; }
    friend HWY_ATTR Lanes operator+(Lanes a, double b) { return a + Lanes{hn::Set(D(), b)}; }
    friend HWY_ATTR Lanes operator-(Lanes a, double b) { return a - Lanes{hn::Set(D(), b)}; }
    friend HWY_ATTR Lanes operator*(Lanes a, double b) { return a * Lanes{hn::Set(D(), b)}; }
    friend HWY_ATTR Lanes operator/(Lanes a, double b) { return a / Lanes{hn::Set(D(), b)}; }
    friend HWY_ATTR Lanes operator-(double a, Lanes b) { return Lanes{hn::Set(D(), a)} - b; }
    friend HWY_ATTR Lanes operator*(double a, Lanes b) { return Lanes{hn::Set(D(), a)} * b; }
};

HWY_INLINE V QuinticEase(V t) {
    return Formula::QuinticEase(Lanes{t}).v;
}
HWY_INLINE V CubicEase(V t) {
    return Formula::CubicEase(Lanes{t}).v;
}
HWY_INLINE V Lerp(V t, V lo, V hi) {
    return Formula::Lerp(Lanes{t}, Lanes{lo}, Lanes{hi}).v;
}

struct Point3 {
    V x, y, z;
};

// --- The improved noise of 2002 ---

struct CellSplit {
    VI cell;
    V fraction;  // exact, as in the noise unit
};

// Covered coordinates have magnitude at most 2^30, so the integer part fits
// an int32 lane.
HWY_INLINE CellSplit SplitCoordinate(V c) {
    const DI di;
    const V whole = hn::Trunc(c);
    return {hn::And(hn::DemoteTo(di, whole), hn::Set(di, 255)), hn::Sub(c, whole)};
}

HWY_INLINE VI Hash(VI index) {
    const DI di;
    return hn::GatherIndex(di, NoiseUnit::ImprovedPerm.data(), hn::And(index, hn::Set(di, 255)));
}

// The gradient terms of NoiseUnit::Grad2002 chosen by masks, each multiplied
// by its sign (+1 or -1, an exact product), then summed.
HWY_INLINE V Grad2002(VI h, V dx, V dy, V dz) {
    const D d;
    const DI di;
    const VI low4 = hn::And(h, hn::Set(di, 15));
    const V code = hn::PromoteTo(d, low4);
    const V first = hn::IfThenElse(hn::Lt(code, hn::Set(d, 8)), dx, dy);
    const M secondIsX = hn::Or(hn::Eq(code, hn::Set(d, 12)), hn::Eq(code, hn::Set(d, 14)));
    const V second =
        hn::IfThenElse(hn::Lt(code, hn::Set(d, 4)), dy, hn::IfThenElse(secondIsX, dx, dz));
    const VI one = hn::Set(di, 1);
    const V firstSign = hn::PromoteTo(d, hn::Sub(one, hn::ShiftLeft<1>(hn::And(low4, one))));
    const V secondSign = hn::PromoteTo(d, hn::Sub(one, hn::And(low4, hn::Set(di, 2))));
    return hn::Add(hn::Mul(first, firstSign), hn::Mul(second, secondSign));
}

// The hashes of a cell's eight corners: near corner 0, far corner 1, in the
// order x, y, z of the names.
struct CornerHashes {
    VI h000, h100, h010, h110, h001, h101, h011, h111;
};

// The x cell is looked up first, y is added to its entry, then z.
HWY_INLINE CornerHashes GatheredHashes(VI cx, VI cy, VI cz) {
    const VI one = hn::Set(DI(), 1);
    const VI a = hn::Add(Hash(cx), cy);
    const VI aa = hn::Add(Hash(a), cz);
    const VI ab = hn::Add(Hash(hn::Add(a, one)), cz);
    const VI b = hn::Add(Hash(hn::Add(cx, one)), cy);
    const VI ba = hn::Add(Hash(b), cz);
    const VI bb = hn::Add(Hash(hn::Add(b, one)), cz);
    return {Hash(aa),
            Hash(ba),
            Hash(ab),
            Hash(bb),
            Hash(hn::Add(aa, one)),
            Hash(hn::Add(ba, one)),
            Hash(hn::Add(ab, one)),
            Hash(hn::Add(bb, one))};
}

// The same for lanes that share one cell: looked up once and broadcast.
HWY_INLINE CornerHashes SharedHashes(std::int32_t cx, std::int32_t cy, std::int32_t cz) {
    const DI di;
    const std::array<std::int32_t, 8> h = NoiseUnit::ImprovedCornerHashes(cx, cy, cz);
    return {hn::Set(di, h[0]), hn::Set(di, h[1]), hn::Set(di, h[2]), hn::Set(di, h[3]),
            hn::Set(di, h[4]), hn::Set(di, h[5]), hn::Set(di, h[6]), hn::Set(di, h[7])};
}

// Along a row only one coordinate changes, so the lanes of a vector mostly lie
// in one cell, or in two neighbouring ones: then the corners are looked up
// once per cell and broadcast instead of gathered lane by lane.
struct LaneCells {
    std::array<std::int32_t, 3> first, last;  // the cells of the first and the last lane
    hn::Mask<DI> inFirst;                     // lanes in the first lane's cell
    bool inTwo;                               // every lane in one of those two cells
};

HWY_INLINE LaneCells CellsOf(VI cx, VI cy, VI cz) {
    const DI di;
    constexpr std::size_t kMaxLanes = HWY_MAX_BYTES / sizeof(double);
    HWY_ALIGN std::int32_t x[kMaxLanes], y[kMaxLanes], z[kMaxLanes];
    hn::Store(cx, di, x);
    hn::Store(cy, di, y);
    hn::Store(cz, di, z);
    const std::size_t n = hn::Lanes(di) - 1;
    const std::array<std::int32_t, 3> first{x[0], y[0], z[0]}, last{x[n], y[n], z[n]};
    const auto in = [&](const std::array<std::int32_t, 3>& cell) HWY_ATTR {
        return hn::And(hn::Eq(cx, hn::Set(di, cell[0])),
                       hn::And(hn::Eq(cy, hn::Set(di, cell[1])), hn::Eq(cz, hn::Set(di, cell[2]))));
    };
    const auto inFirst = in(first);
    return {first, last, inFirst, hn::AllTrue(di, hn::Or(inFirst, in(last)))};
}

HWY_INLINE CornerHashes Blend(hn::Mask<DI> m, const CornerHashes& a, const CornerHashes& b) {
    return {hn::IfThenElse(m, a.h000, b.h000), hn::IfThenElse(m, a.h100, b.h100),
            hn::IfThenElse(m, a.h010, b.h010), hn::IfThenElse(m, a.h110, b.h110),
            hn::IfThenElse(m, a.h001, b.h001), hn::IfThenElse(m, a.h101, b.h101),
            hn::IfThenElse(m, a.h011, b.h011), hn::IfThenElse(m, a.h111, b.h111)};
}

HWY_INLINE CornerHashes HashesOf(VI cx, VI cy, VI cz) {
    const LaneCells cells = CellsOf(cx, cy, cz);
    if (!cells.inTwo) return GatheredHashes(cx, cy, cz);
    const auto& [x0, y0, z0] = cells.first;
    const CornerHashes first = SharedHashes(x0, y0, z0);
    if (cells.first == cells.last) return first;
    const auto& [x1, y1, z1] = cells.last;
    return Blend(cells.inFirst, first, SharedHashes(x1, y1, z1));
}

// --- The lattice noise of 1985 (three dimensions) ---

struct LatticeSplit {
    VI b0, b1;
    V r0, r1;
};

// The shift by 4096 in plain double, as the noise unit does from |w| >= 4 on.
HWY_INLINE LatticeSplit LatticeSetup(V w) {
    const D d;
    const DI di;
    const V t = hn::Add(w, hn::Set(d, 4096.0));
    const V whole = hn::Trunc(t);
    const VI b0 = hn::And(hn::DemoteTo(di, whole), hn::Set(di, 255));
    const V r0 = hn::Sub(t, whole);
    return {b0, hn::And(hn::Add(b0, hn::Set(di, 1)), hn::Set(di, 255)), r0,
            hn::Sub(r0, hn::Set(d, 1.0))};
}

// Below |w| = 4 the noise unit rounds w + 4096 to 64 bits first, then to
// double. The two roundings give the plain double sum s unless the first one
// reaches the midpoint between s and a neighbour, where rounding half to even
// may then leave s. The error w - (s - 4096) of the plain sum is exact (the
// larger addend is 4096); the 64-bit rounding moves the sum by at most 2^-52
// (half its unit at this size, 2^-51 from 4096 up), so the result is s
// whenever that error stays 2^-51 short of the half unit of s on its side:
// 2^-41 from 4096 up, 2^-42 below. Other lanes go to the exact path.
HWY_INLINE M LatticeSetupIsPlain(V w) {
    const D d;
    const V s = hn::Add(w, hn::Set(d, 4096.0));
    const V error = hn::Sub(w, hn::Sub(s, hn::Set(d, 4096.0)));
    const M upperSide = hn::Or(hn::Gt(s, hn::Set(d, 4096.0)),
                               hn::And(hn::Eq(s, hn::Set(d, 4096.0)), hn::Ge(error, hn::Zero(d))));
    const V halfUnit = hn::IfThenElse(upperSide, hn::Set(d, 0x1p-41), hn::Set(d, 0x1p-42));
    const M nearMidpoint = hn::Ge(hn::Abs(error), hn::Sub(halfUnit, hn::Set(d, 0x1p-51)));
    return hn::Not(hn::And(hn::Lt(hn::Abs(w), hn::Set(d, 4.0)), nearMidpoint));
}

HWY_INLINE VI LatticePermAt(VI index) {
    return hn::GatherIndex(DI(), NoiseUnit::LatticePerm.data(), index);
}

// The gradient of each of a cell's eight corners (names as CornerHashes),
// its components as lanes.
struct Gradient {
    V x, y, z;
};
struct CornerGradients {
    Gradient g000, g100, g010, g110, g001, g101, g011, g111;
};

// The x-y plane's hashes: x drives the outer lookup and y is added to its
// entry before the second one. The z cell added to a plane hash is the
// gradient's index itself.
HWY_INLINE CornerGradients GatheredGradients(const LatticeSplit& sx, const LatticeSplit& sy,
                                             const LatticeSplit& sz) {
    const D d;
    const DL dl;
    const VI i = LatticePermAt(sx.b0);
    const VI j = LatticePermAt(sx.b1);
    const VI b00 = LatticePermAt(hn::Add(i, sy.b0));
    const VI b10 = LatticePermAt(hn::Add(j, sy.b0));
    const VI b01 = LatticePermAt(hn::Add(i, sy.b1));
    const VI b11 = LatticePermAt(hn::Add(j, sy.b1));
    const double* grad = NoiseUnit::LatticeGrad3.front().data();
    const auto gradient = [&](VI k) HWY_ATTR {
        const auto first = hn::PromoteTo(dl, hn::Mul(k, hn::Set(DI(), 3)));
        return Gradient{hn::GatherIndex(d, grad, first),
                        hn::GatherIndex(d, grad, hn::Add(first, hn::Set(dl, 1))),
                        hn::GatherIndex(d, grad, hn::Add(first, hn::Set(dl, 2)))};
    };
    return {gradient(hn::Add(b00, sz.b0)), gradient(hn::Add(b10, sz.b0)),
            gradient(hn::Add(b01, sz.b0)), gradient(hn::Add(b11, sz.b0)),
            gradient(hn::Add(b00, sz.b1)), gradient(hn::Add(b10, sz.b1)),
            gradient(hn::Add(b01, sz.b1)), gradient(hn::Add(b11, sz.b1))};
}

// The same for lanes that share one cell: looked up once and broadcast.
HWY_INLINE CornerGradients SharedGradients(std::int32_t x0, std::int32_t y0, std::int32_t z0) {
    const D d;
    const auto& perm = NoiseUnit::LatticePerm;
    const std::int32_t x1 = (x0 + 1) & 255, y1 = (y0 + 1) & 255, z1 = (z0 + 1) & 255;
    const std::int32_t i = perm[x0], j = perm[x1];
    const std::int32_t b00 = perm[i + y0], b10 = perm[j + y0];
    const std::int32_t b01 = perm[i + y1], b11 = perm[j + y1];
    const auto gradient = [&](std::int32_t k) HWY_ATTR {
        const auto& g = NoiseUnit::LatticeGrad3[k];
        return Gradient{hn::Set(d, g[0]), hn::Set(d, g[1]), hn::Set(d, g[2])};
    };
    return {gradient(b00 + z0), gradient(b10 + z0), gradient(b01 + z0), gradient(b11 + z0),
            gradient(b00 + z1), gradient(b10 + z1), gradient(b01 + z1), gradient(b11 + z1)};
}

HWY_INLINE Gradient Blend(M m, const Gradient& a, const Gradient& b) {
    return {hn::IfThenElse(m, a.x, b.x), hn::IfThenElse(m, a.y, b.y), hn::IfThenElse(m, a.z, b.z)};
}

HWY_INLINE CornerGradients GradientsOf(const LatticeSplit& sx, const LatticeSplit& sy,
                                       const LatticeSplit& sz) {
    const D d;
    const LaneCells cells = CellsOf(sx.b0, sy.b0, sz.b0);
    if (!cells.inTwo) return GatheredGradients(sx, sy, sz);
    const auto& [x0, y0, z0] = cells.first;
    const CornerGradients a = SharedGradients(x0, y0, z0);
    if (cells.first == cells.last) return a;
    const auto& [x1, y1, z1] = cells.last;
    const CornerGradients b = SharedGradients(x1, y1, z1);
    // The lane mask widened from the cells' 32-bit lanes to the doubles'.
    const M m = hn::Lt(hn::PromoteTo(d, hn::VecFromMask(DI(), cells.inFirst)), hn::Zero(d));
    return {Blend(m, a.g000, b.g000), Blend(m, a.g100, b.g100), Blend(m, a.g010, b.g010),
            Blend(m, a.g110, b.g110), Blend(m, a.g001, b.g001), Blend(m, a.g101, b.g101),
            Blend(m, a.g011, b.g011), Blend(m, a.g111, b.g111)};
}

HWY_INLINE V GradDot3(const Gradient& g, V rx, V ry, V rz) {
    return Formula::Dot3(Lanes{rx}, Lanes{ry}, Lanes{rz}, Lanes{g.x}, Lanes{g.y}, Lanes{g.z}).v;
}

// The improved noise sees the coordinates' absolute values; a negative zero
// stays as it is, as in the noise unit.
HWY_INLINE V Folded(V c) {
    return hn::IfThenElse(hn::Ge(c, hn::Zero(D())), c, hn::Neg(c));
}

// The normalization window is [0, 1] (the caller checks), so the stretch
// The lanes of p a fast pass covers by their coordinates: every magnitude at
// most `largest` (not NaN, which compares false, nor infinite) and, for the
// lattice noise, the shift at the scale of each of `scales` octaves one that
// plain double gives as the noise unit does. The coordinates of the other
// lanes become zeros, which cannot overflow a conversion.
HWY_INLINE M CoveredCoordinates(Point3& p, double largest, bool lattice, int scales) {
    const D d;
    const V limit = hn::Set(d, largest);
    const M covered = hn::And(hn::And(hn::Le(hn::Abs(p.x), limit), hn::Le(hn::Abs(p.y), limit)),
                              hn::Le(hn::Abs(p.z), limit));
    p = {hn::IfThenElseZero(covered, p.x), hn::IfThenElseZero(covered, p.y),
         hn::IfThenElseZero(covered, p.z)};
    if (!lattice) return covered;
    M plain = covered;
    double frequency = 1.0;
    for (int octave = 1; octave <= scales; ++octave, frequency *= 2) {
        const V f = hn::Set(d, frequency);
        plain = hn::And(plain, hn::And(LatticeSetupIsPlain(hn::Mul(p.x, f)),
                                       hn::And(LatticeSetupIsPlain(hn::Mul(p.y, f)),
                                               LatticeSetupIsPlain(hn::Mul(p.z, f)))));
    }
    return plain;
}

// Calls `lanes(t, first, n)` for the row's t a vector at a time, `first` the
// index of its first lane and n how many of its lanes are the row's: whole
// vectors, then the last lanes from a copy padded with zeros.
template <typename Lanes>
HWY_INLINE void ForEachVector(const double* t, std::size_t count, const Lanes& lanes) {
    const D d;
    const std::size_t n = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + n <= count; i += n) lanes(hn::LoadU(d, t + i), i, n);
    if (i < count) {
        HWY_ALIGN double tail[HWY_MAX_BYTES / sizeof(double)] = {};
        std::copy(t + i, t + count, tail);
        lanes(hn::Load(d, tail), i, count - i);
    }
}

// Stores the first n lanes of v at out.
HWY_INLINE void StoreFirst(V v, std::size_t n, double* out) {
    const D d;
    if (n == hn::Lanes(d)) return hn::StoreU(v, d, out);
    constexpr std::size_t kMaxLanes = HWY_MAX_BYTES / sizeof(double);
    HWY_ALIGN double lanes[kMaxLanes];
    hn::Store(v, d, lanes);
    // n < Lanes(d) <= kMaxLanes here.
    for (std::size_t i = 0; i < n && i < kMaxLanes; ++i) out[i] = lanes[i];
}

HWY_INLINE Point3 PointsOf(const Line& line, V t) {
    const D d;
    const V x = hn::Set(d, line.x), y = hn::Set(d, line.y), z = hn::Set(d, line.z);
    switch (line.axis) {
        case Axis::X:
            return {t, y, z};
        case Axis::Y:
            return {x, t, z};
        default:
            return {x, y, t};
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace NoiseBulk
HWY_AFTER_NAMESPACE();

#endif  // per-target include guard
