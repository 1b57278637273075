// The fast evaluation of a row, compiled once per instruction set; the best
// one the running processor supports is chosen at the first call. The steps
// are those of the noise unit, in the same order, with every operation in
// plain double; the formulas themselves are the noise unit's own templates.
// The lanes evaluate consecutive samples of the row.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "FastRow.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <array>
#include <limits>

#include "ExactValue.h"
#include "FastBound.h"
#include "FastRow.h"
#include "ImprovedNoise.h"
#include "LatticeNoise.h"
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

V Perlin(const Point3& p) {
    const D d;
    const CellSplit sx = SplitCoordinate(p.x);
    const CellSplit sy = SplitCoordinate(p.y);
    const CellSplit sz = SplitCoordinate(p.z);
    const V fx = sx.fraction, fy = sy.fraction, fz = sz.fraction;
    const V u = QuinticEase(fx), v = QuinticEase(fy), w = QuinticEase(fz);
    const CornerHashes h = HashesOf(sx.cell, sy.cell, sz.cell);

    const V minusOne = hn::Set(d, -1.0);
    const V gx = hn::Add(fx, minusOne), gy = hn::Add(fy, minusOne), gz = hn::Add(fz, minusOne);

    // Along x with u, then along y with v, last along z with w.
    const V e00 = Lerp(u, Grad2002(h.h000, fx, fy, fz), Grad2002(h.h100, gx, fy, fz));
    const V e10 = Lerp(u, Grad2002(h.h010, fx, gy, fz), Grad2002(h.h110, gx, gy, fz));
    const V f0 = Lerp(v, e00, e10);
    const V e01 = Lerp(u, Grad2002(h.h001, fx, fy, gz), Grad2002(h.h101, gx, fy, gz));
    const V e11 = Lerp(u, Grad2002(h.h011, fx, gy, gz), Grad2002(h.h111, gx, gy, gz));
    const V f1 = Lerp(v, e01, e11);
    return Lerp(w, f0, f1);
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

V pPerlin(const Point3& p) {
    const LatticeSplit sx = LatticeSetup(p.x);
    const LatticeSplit sy = LatticeSetup(p.y);
    const LatticeSplit sz = LatticeSetup(p.z);
    const CornerGradients g = GradientsOf(sx, sy, sz);
    const V easeX = CubicEase(sx.r0), easeY = CubicEase(sy.r0), easeZ = CubicEase(sz.r0);

    const auto layer = [&](const Gradient& g00, const Gradient& g10, const Gradient& g01,
                           const Gradient& g11, V rz) HWY_ATTR {
        const V a = Lerp(easeX, GradDot3(g00, sx.r0, sy.r0, rz), GradDot3(g10, sx.r1, sy.r0, rz));
        const V b = Lerp(easeX, GradDot3(g01, sx.r0, sy.r1, rz), GradDot3(g11, sx.r1, sy.r1, rz));
        return Lerp(easeY, a, b);
    };
    const V lower = layer(g.g000, g.g100, g.g010, g.g110, sz.r0);
    const V upper = layer(g.g001, g.g101, g.g011, g.g111, sz.r1);
    return Lerp(easeZ, lower, upper);
}

// --- The normalized noise and the octave sum ---

// The improved noise sees the coordinates' absolute values; a negative zero
// stays as it is, as in the noise unit.
HWY_INLINE V Folded(V c) {
    return hn::IfThenElse(hn::Ge(c, hn::Zero(D())), c, hn::Neg(c));
}

// The normalization window is [0, 1] (the caller checks), so the stretch
// leaves the mapped value as it is and only the clamps remain.
V Noise(bool improved, const Point3& p) {
    const D d;
    const V raw = improved ? Perlin({Folded(p.x), Folded(p.y), Folded(p.z)}) : pPerlin(p);
    const V mapped = Formula::MappedToUnit(Lanes{raw}).v;
    return hn::Min(hn::Max(mapped, hn::Zero(d)), hn::Set(d, 1.0));
}

// The octave frequencies are powers of two, so the scaled coordinates are
// exact, and covered coordinates stay far inside the double range.
V OctaveNoise(bool improved, const Point3& p) {
    const D d;
    V total = hn::Zero(d);
    double amplitude = 1.0;
    double amplitudeSum = 0.0;
    double frequency = 1.0;
    for (int octave = 1; octave <= kOctaves; ++octave) {
        const V f = hn::Set(d, frequency);
        const V value = Noise(improved, {hn::Mul(p.x, f), hn::Mul(p.y, f), hn::Mul(p.z, f)});
        total = Formula::OctaveTotal(Lanes{value}, Lanes{hn::Set(d, amplitude)}, Lanes{total}).v;
        amplitudeSum += amplitude;  // exact: sums of powers of two
        amplitude *= kPersistence;
        frequency *= 2;
    }
    return hn::Div(total, hn::Set(d, amplitudeSum));
}

// --- One row ---

struct RowSettings {
    Function function;
    bool improved;       // the version of Noise and OctaveNoise
    bool lattice;        // the lattice noise is evaluated
    int scales;          // octaves, each with its own coordinates
    double largest;      // the largest coordinate magnitude covered
    double narrowFloor;  // from here up a coordinate has the narrow bound
    FastBounds bounds;
};

Point3 PointsOf(const Line& line, V t) {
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

// Evaluates the lanes of t: each value with its bound, or +infinity as the
// bound where the inputs are not covered.
void EvaluateLanes(const RowSettings& s, const Line& line, V t, V& value, V& bound) {
    const D d;
    Point3 p = PointsOf(line, t);
    const V largest = hn::Set(d, s.largest);
    // Not covered: magnitudes beyond the largest (infinities included) and
    // NaN, which compares false.
    M covered = hn::And(hn::And(hn::Le(hn::Abs(p.x), largest), hn::Le(hn::Abs(p.y), largest)),
                        hn::Le(hn::Abs(p.z), largest));
    // Uncovered lanes compute on zeros, which cannot overflow a conversion.
    p = {hn::IfThenElseZero(covered, p.x), hn::IfThenElseZero(covered, p.y),
         hn::IfThenElseZero(covered, p.z)};
    if (s.lattice) {
        // The lattice shift, where plain double could round it otherwise,
        // at the scale of every octave.
        double frequency = 1.0;
        for (int octave = 1; octave <= s.scales; ++octave, frequency *= 2) {
            const V f = hn::Set(d, frequency);
            covered = hn::And(covered, hn::And(LatticeSetupIsPlain(hn::Mul(p.x, f)),
                                               hn::And(LatticeSetupIsPlain(hn::Mul(p.y, f)),
                                                       LatticeSetupIsPlain(hn::Mul(p.z, f)))));
        }
    }
    const V floor = hn::Set(d, s.narrowFloor);
    const M narrow = hn::And(hn::And(hn::Ge(p.x, floor), hn::Ge(p.y, floor)), hn::Ge(p.z, floor));
    switch (s.function) {
        case Function::Perlin:
            value = Perlin(p);
            break;
        case Function::pPerlin:
            value = pPerlin(p);
            break;
        case Function::Noise:
            value = Noise(s.improved, p);
            break;
        default:
            value = OctaveNoise(s.improved, p);
            break;
    }
    bound = hn::IfThenElse(
        covered, hn::IfThenElse(narrow, hn::Set(d, s.bounds.narrow), hn::Set(d, s.bounds.wide)),
        hn::Set(d, std::numeric_limits<double>::infinity()));
}

void FastRowOnTarget(Function function, std::int32_t version, const Line& line, const double* t,
                     std::size_t count, double* value, double* bound) {
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    const bool improved = version == NoiseUnit::kImprovedVersion;
    const bool lattice =
        function == Function::pPerlin || (!improved && function != Function::Perlin);
    const bool normalized = function == Function::Noise || function == Function::OctaveNoise;
    // Settings other than the program's own have no fast path.
    const bool coveredSettings =
        !(lattice && (NoiseUnit::LatticeDimension != 3 || NoiseUnit::LatticeNeedInit != 0)) &&
        !(normalized && !(NoiseUnit::NoiseRangeLow == 0.0 && NoiseUnit::NoiseRangeHigh == 1.0));
    if (!coveredSettings) {
        std::fill_n(value, count, 0.0);
        std::fill_n(bound, count, std::numeric_limits<double>::infinity());
        return;
    }
    // The narrow bound holds where every fraction is >= 0: for the improved
    // noise at coordinates >= 0 (always, once folded), for the lattice noise
    // at shifted coordinates >= 0 in every octave.
    const int scales = function == Function::OctaveNoise ? kOctaves : 1;
    const double largestScale = function == Function::OctaveNoise ? 16.0 : 1.0;
    const double narrowFloor = lattice ? -4096.0 / largestScale
                               : function == Function::Perlin
                                   ? 0.0
                                   : -std::numeric_limits<double>::infinity();
    const RowSettings settings{function,
                               improved,
                               lattice,
                               scales,
                               kLargestCoordinate / largestScale,
                               narrowFloor,
                               BoundsOf(function, improved)};
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        V v, b;
        EvaluateLanes(settings, line, hn::LoadU(d, t + i), v, b);
        hn::StoreU(v, d, value + i);
        hn::StoreU(b, d, bound + i);
    }
    if (i < count) {
        // The last lanes from a padded copy.
        HWY_ALIGN double tailT[HWY_MAX_BYTES / sizeof(double)] = {};
        HWY_ALIGN double tailValue[HWY_MAX_BYTES / sizeof(double)];
        HWY_ALIGN double tailBound[HWY_MAX_BYTES / sizeof(double)];
        std::copy(t + i, t + count, tailT);
        V v, b;
        EvaluateLanes(settings, line, hn::Load(d, tailT), v, b);
        hn::Store(v, d, tailValue);
        hn::Store(b, d, tailBound);
        std::copy_n(tailValue, count - i, value + i);
        std::copy_n(tailBound, count - i, bound + i);
    }
}

const char* TargetName() {
    return hwy::TargetName(HWY_TARGET);
}

}  // namespace HWY_NAMESPACE
}  // namespace NoiseBulk
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace NoiseBulk {

HWY_EXPORT(TargetName);
HWY_EXPORT(FastRowOnTarget);

void FastRow(Function function, std::int32_t version, const Line& line, std::span<const double> t,
             std::span<double> value, std::span<double> bound) {
    HWY_DYNAMIC_DISPATCH(FastRowOnTarget)
    (function, version, line, t.data(), t.size(), value.data(), bound.data());
}

std::string_view FastInstructionSet() {
    return HWY_DYNAMIC_DISPATCH(TargetName)();
}

std::string_view InstructionSet() {
    return FastInstructionSet();
}

}  // namespace NoiseBulk
#endif
