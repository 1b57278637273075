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

#include "FastLanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace NoiseBulk {
namespace HWY_NAMESPACE {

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

// Evaluates the lanes of t: each value with its bound, or +infinity as the
// bound where the inputs are not covered.
void EvaluateLanes(const RowSettings& s, const Line& line, V t, V& value, V& bound) {
    const D d;
    Point3 p = PointsOf(line, t);
    const M covered = CoveredCoordinates(p, s.largest, s.lattice, s.scales);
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
    ForEachVector(t, count, [&](V lanes, std::size_t first, std::size_t n) HWY_ATTR {
        V v, b;
        EvaluateLanes(settings, line, lanes, v, b);
        StoreFirst(v, n, value + first);
        StoreFirst(b, n, bound + first);
    });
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
