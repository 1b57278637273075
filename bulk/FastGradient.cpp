// The fast gradient of a row: the cell polynomial's value and slope on plain
// doubles, vectorized across the row as the value pass is (the lanes are
// consecutive samples, compiled once per instruction set, the best one the
// processor supports chosen at the first call), each covered sample with the
// bound FastGradientBound.cpp derives. Covered: coordinates of magnitude at
// most 2^30 after octave scaling whose fractions lie in [0, 1) (the raw
// improved noise at coordinates >= 0, the lattice noise at or above -4096,
// the improved noise() and octave sum everywhere, as they fold), the lattice
// shift where plain double gives the noise unit's split, the program's own
// settings, and for noise() and the octave sum a fast mapped value 2^-20
// inside the window in every octave. Every other sample has the bound
// +infinity and is left to the exact gradient.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "FastGradient.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <cassert>
#include <limits>

#include "ExactValue.h"
#include "FastBound.h"
#include "FastGradientBound.h"
#include "GradientFormulas.h"
#include "LatticeNoise.h"
#include "NoiseBulk.h"

#include "FastLanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace NoiseBulk {
namespace HWY_NAMESPACE {

using CellLanes = Formula::CellPoint<Lanes>;
using SlopeLanes = Formula::Slope<Lanes>;

HWY_INLINE Formula::CellWeights<Lanes> Weights(bool improved, V fx, V fy, V fz) {
    const Lanes x{fx}, y{fy}, z{fz};
    if (improved)
        return {Formula::QuinticEase(x),      Formula::QuinticEase(y),
                Formula::QuinticEase(z),      Formula::QuinticEaseSlope(x),
                Formula::QuinticEaseSlope(y), Formula::QuinticEaseSlope(z)};
    return {Formula::CubicEase(x),      Formula::CubicEase(y),      Formula::CubicEase(z),
            Formula::CubicEaseSlope(x), Formula::CubicEaseSlope(y), Formula::CubicEaseSlope(z)};
}

// The gradient vector of a corner of the improved noise, chosen from its
// hash's low four bits as Grad2002 chooses its terms: components 0 or +-1.
HWY_INLINE SlopeLanes ImprovedVector(VI h) {
    const D d;
    const DI di;
    const VI low4 = hn::And(h, hn::Set(di, 15));
    const V code = hn::PromoteTo(d, low4);
    const VI one = hn::Set(di, 1);
    const V firstSign = hn::PromoteTo(d, hn::Sub(one, hn::ShiftLeft<1>(hn::And(low4, one))));
    const V secondSign = hn::PromoteTo(d, hn::Sub(one, hn::And(low4, hn::Set(di, 2))));
    const M firstIsX = hn::Lt(code, hn::Set(d, 8));
    const M secondIsY = hn::Lt(code, hn::Set(d, 4));
    const M secondIsX = hn::Or(hn::Eq(code, hn::Set(d, 12)), hn::Eq(code, hn::Set(d, 14)));
    const V x =
        hn::Add(hn::IfThenElseZero(firstIsX, firstSign), hn::IfThenElseZero(secondIsX, secondSign));
    const V y =
        hn::Add(hn::IfThenZeroElse(firstIsX, firstSign), hn::IfThenElseZero(secondIsY, secondSign));
    const V z = hn::IfThenZeroElse(hn::Or(secondIsX, secondIsY), secondSign);
    return {{x}, {y}, {z}};
}

// The improved noise's cell at p (coordinates >= 0). A corner's value is its
// vector dotted with the relative coordinates: the products with 0 and +-1
// are exact and one term is an exact zero, so the one rounded step is that
// of Grad2002's sum of two terms.
CellLanes ImprovedCell(const Point3& p) {
    const CellSplit sx = SplitCoordinate(p.x);
    const CellSplit sy = SplitCoordinate(p.y);
    const CellSplit sz = SplitCoordinate(p.z);
    const V fx = sx.fraction, fy = sy.fraction, fz = sz.fraction;
    const CornerHashes h = HashesOf(sx.cell, sy.cell, sz.cell);
    const VI hashes[8] = {h.h000, h.h100, h.h010, h.h110, h.h001, h.h101, h.h011, h.h111};
    const V minusOne = hn::Set(D(), -1.0);
    const Lanes rx[2] = {{fx}, {hn::Add(fx, minusOne)}};
    const Lanes ry[2] = {{fy}, {hn::Add(fy, minusOne)}};
    const Lanes rz[2] = {{fz}, {hn::Add(fz, minusOne)}};
    SlopeLanes vectors[8];
    std::array<Lanes, 8> values;
    for (int i = 0; i < 8; ++i) {
        vectors[i] = ImprovedVector(hashes[i]);
        values[i] = Formula::Dot3(rx[i & 1], ry[(i >> 1) & 1], rz[i >> 2], vectors[i].dx,
                                  vectors[i].dy, vectors[i].dz);
    }
    return Formula::CellValueAndSlope(Weights(true, fx, fy, fz), values,
                                      [&](int i) -> const SlopeLanes& { return vectors[i]; });
}

// The lattice noise's cell at p (three dimensions, shifted coordinates >= 0),
// its corners' gradients from the table.
CellLanes LatticeCell(const Point3& p) {
    const LatticeSplit sx = LatticeSetup(p.x);
    const LatticeSplit sy = LatticeSetup(p.y);
    const LatticeSplit sz = LatticeSetup(p.z);
    const CornerGradients g = GradientsOf(sx, sy, sz);
    const Gradient* corners[8] = {&g.g000, &g.g100, &g.g010, &g.g110,
                                  &g.g001, &g.g101, &g.g011, &g.g111};
    const Lanes rx[2] = {{sx.r0}, {sx.r1}};
    const Lanes ry[2] = {{sy.r0}, {sy.r1}};
    const Lanes rz[2] = {{sz.r0}, {sz.r1}};
    SlopeLanes vectors[8];
    std::array<Lanes, 8> values;
    for (int i = 0; i < 8; ++i) {
        vectors[i] = {{corners[i]->x}, {corners[i]->y}, {corners[i]->z}};
        values[i] = Formula::Dot3(rx[i & 1], ry[(i >> 1) & 1], rz[i >> 2], vectors[i].dx,
                                  vectors[i].dy, vectors[i].dz);
    }
    return Formula::CellValueAndSlope(Weights(false, sx.r0, sy.r0, sz.r0), values,
                                      [&](int i) -> const SlopeLanes& { return vectors[i]; });
}

struct SlopeOfLanes {
    V dx, dy, dz;
};

// A slope component through the fold: negated where the fold negates the
// coordinate (a negative zero is not folded).
HWY_INLINE V ThroughFold(V slope, V coordinate) {
    return hn::IfThenElse(hn::Ge(coordinate, hn::Zero(D())), slope, hn::Neg(slope));
}

// noise()'s slope at p, and the lanes where its clamp is decided not to act.
HWY_INLINE M NoiseSlope(bool improved, const Point3& p, SlopeOfLanes& slope) {
    const D d;
    const CellLanes raw =
        improved ? ImprovedCell({Folded(p.x), Folded(p.y), Folded(p.z)}) : LatticeCell(p);
    const V mapped = Formula::MappedToUnit(raw.value).v;
    constexpr double kClampMargin = 0x1p-20;
    const M inside = hn::And(hn::Ge(mapped, hn::Set(d, kClampMargin)),
                             hn::Le(mapped, hn::Set(d, 1 - kClampMargin)));
    const V half = hn::Set(d, 0.5);
    slope = {hn::Mul(raw.slope.dx.v, half), hn::Mul(raw.slope.dy.v, half),
             hn::Mul(raw.slope.dz.v, half)};
    if (improved)
        slope = {ThroughFold(slope.dx, p.x), ThroughFold(slope.dy, p.y),
                 ThroughFold(slope.dz, p.z)};
    return inside;
}

struct GradientSettings {
    Function function;
    bool improved;   // the version of Noise and OctaveNoise
    bool lattice;    // the lattice noise is evaluated
    int scales;      // octaves, each with its own coordinates
    double largest;  // the largest coordinate magnitude covered
    double lowest;   // the lowest coordinate covered
    double bound;    // every covered sample's
};

// The lanes of t: each gradient with its bound, or +infinity as the bound
// (and a zero gradient) where the fast pass does not cover the sample.
void GradientLanes(const GradientSettings& s, const Line& line, V t, SlopeOfLanes& g, V& bound) {
    const D d;
    Point3 p = PointsOf(line, t);
    M covered = CoveredCoordinates(p, s.largest, s.lattice, s.scales);
    // Nor coordinates below the lowest (the zeros of uncovered lanes are not).
    const V lowest = hn::Set(d, s.lowest);
    covered = hn::And(
        covered, hn::And(hn::And(hn::Ge(p.x, lowest), hn::Ge(p.y, lowest)), hn::Ge(p.z, lowest)));
    switch (s.function) {
        case Function::Perlin:
        case Function::pPerlin: {
            const CellLanes raw = s.lattice ? LatticeCell(p) : ImprovedCell(p);
            g = {raw.slope.dx.v, raw.slope.dy.v, raw.slope.dz.v};
            break;
        }
        case Function::Noise:
            covered = hn::And(covered, NoiseSlope(s.improved, p, g));
            break;
        default: {
            // Each octave's weight, amplitude times frequency, is 1.
            V frequency = hn::Set(d, 1.0);
            for (int octave = 1; octave <= kOctaves; ++octave) {
                SlopeOfLanes o;
                covered =
                    hn::And(covered, NoiseSlope(s.improved,
                                                {hn::Mul(p.x, frequency), hn::Mul(p.y, frequency),
                                                 hn::Mul(p.z, frequency)},
                                                o));
                g = octave == 1 ? o
                                : SlopeOfLanes{hn::Add(g.dx, o.dx), hn::Add(g.dy, o.dy),
                                               hn::Add(g.dz, o.dz)};
                frequency = hn::Add(frequency, frequency);
            }
            const V sum = hn::Set(d, 1.9375);
            g = {hn::Div(g.dx, sum), hn::Div(g.dy, sum), hn::Div(g.dz, sum)};
            break;
        }
    }
    g = {hn::IfThenElseZero(covered, g.dx), hn::IfThenElseZero(covered, g.dy),
         hn::IfThenElseZero(covered, g.dz)};
    bound = hn::IfThenElse(covered, hn::Set(d, s.bound),
                           hn::Set(d, std::numeric_limits<double>::infinity()));
}

// Writes lanes as gradients, three doubles each.
HWY_INLINE void StoreGradients(const SlopeOfLanes& g, V bound, std::size_t count,
                               NoiseUnit::Gradient* gradient, double* bounds) {
    const D d;
    constexpr std::size_t kMaxLanes = HWY_MAX_BYTES / sizeof(double);
    HWY_ALIGN double x[kMaxLanes], y[kMaxLanes], z[kMaxLanes], b[kMaxLanes];
    hn::Store(g.dx, d, x);
    hn::Store(g.dy, d, y);
    hn::Store(g.dz, d, z);
    hn::Store(bound, d, b);
    for (std::size_t i = 0; i < count; ++i) {
        gradient[i] = {x[i], y[i], z[i]};
        bounds[i] = b[i];
    }
}

void FastGradientRowOnTarget(Function function, std::int32_t version, const Line& line,
                             const double* t, std::size_t count, NoiseUnit::Gradient* gradient,
                             double* bound) {
    const bool improved = function == Function::Perlin ||
                          (function != Function::pPerlin && version == NoiseUnit::kImprovedVersion);
    const bool normalized = function == Function::Noise || function == Function::OctaveNoise;
    // Settings other than the program's own have no fast path, nor noise()
    // where the fast raw value could not decide its clamp.
    const bool covered =
        !(!improved && (NoiseUnit::LatticeDimension != 3 || NoiseUnit::LatticeNeedInit != 0)) &&
        !(normalized && !(NoiseUnit::NoiseRangeLow == 0.0 && NoiseUnit::NoiseRangeHigh == 1.0)) &&
        !(normalized && !FastClampDecidable(improved));
    if (!covered) {
        std::fill_n(gradient, count, NoiseUnit::Gradient{0, 0, 0});
        std::fill_n(bound, count, std::numeric_limits<double>::infinity());
        return;
    }
    const int scales = function == Function::OctaveNoise ? kOctaves : 1;
    const double largestScale = function == Function::OctaveNoise ? 16.0 : 1.0;
    // Fractions stay in [0, 1) from here up.
    const double lowest = !improved                      ? -4096.0 / largestScale
                          : function == Function::Perlin ? 0.0
                                                         : -std::numeric_limits<double>::infinity();
    const GradientSettings settings{function,
                                    improved,
                                    !improved,
                                    scales,
                                    kLargestCoordinate / largestScale,
                                    lowest,
                                    FastGradientBound(function, version)};
    ForEachVector(t, count, [&](V lanes, std::size_t first, std::size_t n) HWY_ATTR {
        SlopeOfLanes g;
        V b;
        GradientLanes(settings, line, lanes, g, b);
        StoreGradients(g, b, n, gradient + first, bound + first);
    });
}

}  // namespace HWY_NAMESPACE
}  // namespace NoiseBulk
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace NoiseBulk {

HWY_EXPORT(FastGradientRowOnTarget);

void FastGradientRow(Function function, std::int32_t version, const Line& line,
                     std::span<const double> t, std::span<NoiseUnit::Gradient> gradient,
                     std::span<double> bound) {
    assert(gradient.size() == t.size() && bound.size() == t.size());
    HWY_DYNAMIC_DISPATCH(FastGradientRowOnTarget)
    (function, version, line, t.data(), t.size(), gradient.data(), bound.data());
}

}  // namespace NoiseBulk
#endif
