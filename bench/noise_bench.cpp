// Speed of the noise unit: one call of each function, and the whole workload
// of the range report. Plain-double copies of the two raw generators, kept
// here only, are the yardstick for the cost of the extended intermediates.
// Every figure also reports the allocations per call, which must be 0.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "AllocationCounter.h"
#include "ImprovedNoise.h"
#include "LatticeNoise.h"
#include "NoiseUnit.h"

namespace {

using namespace NoiseUnit;

// The window's default point, and the scan of the range report.
constexpr double kPoint = 1.53431;
constexpr double kScanStep = 0.01;
// PerCall wraps its argument past this value, while Scan includes it as the upper limit of its
// loop.
constexpr double kScanEnd = 255.0;

// --- Plain-double yardsticks: the same steps, every operation in double. ---

namespace plain {

// One coordinate cut into its lattice cell, 0 to 255, and the offset inside that cell.
struct Split {
    std::int32_t cell;
    double fraction;
};

// The cast truncates towards zero, so the fraction lies in [0, 1) only for c >= 0; Noise folds its
// coordinates with fabs for this reason. For 256.25 whole is 256, the cell wraps to 0 and the
// fraction is 0.25.
Split SplitCoordinate(double c) {
    const auto whole = static_cast<std::int64_t>(c);
    return {static_cast<std::int32_t>(whole & 255), c - static_cast<double>(whole)};
}

// The fade 6t^5 - 15t^4 + 10t^3 in Horner form. Its first and second derivatives vanish at 0 and
// 1, so neighbouring cells join smoothly. At t = 0.5 the bracket is 4, and 4 * 0.125 gives 0.5.
double Quintic(double t) {
    return ((t * 6 - 15) * t + 10) * t * t * t;
}
// The weight comes first: t = 0 gives lo, t = 1 gives hi up to rounding.
double Lerp(double t, double lo, double hi) {
    return (hi - lo) * t + lo;
}
// The low four bits of h pick two of the three offsets and their signs, which stands for a dot
// product with a gradient of components 0 and ±1. For h = 13, u is dy and v is dz, and bit 0
// negates u, so the result is dz - dy.
double Grad(std::int32_t h, double dx, double dy, double dz) {
    const std::int32_t low4 = h & 15;
    const double u = low4 < 8 ? dx : dy;
    const double v = low4 < 4 ? dy : (low4 == 12 || low4 == 14 ? dx : dz);
    return ((low4 & 1) ? -u : u) + ((low4 & 2) ? -v : v);
}
// The mask wraps sums that run past the table: sx.cell + 1 is 256 for cell 255 and reads entry 0.
std::int32_t Hash(std::int32_t i) {
    return ImprovedPerm[i & 255];
}

double Perlin(double x, double y, double z) {
    const Split sx = SplitCoordinate(x), sy = SplitCoordinate(y), sz = SplitCoordinate(z);
    const double fx = sx.fraction, fy = sy.fraction, fz = sz.fraction;
    const double u = Quintic(fx), v = Quintic(fy), w = Quintic(fz);
    // The corner hash is chained: hash x, add y, hash, add z. The a names belong to the near x
    // side and the b names to the far one; a second letter b means the far y side. The far z side
    // is reached below by adding 1 before the last Hash.
    const std::int32_t a = Hash(sx.cell) + sy.cell, aa = Hash(a) + sz.cell,
                       ab = Hash(a + 1) + sz.cell, b = Hash(sx.cell + 1) + sy.cell,
                       ba = Hash(b) + sz.cell, bb = Hash(b + 1) + sz.cell;
    // Offsets from the far corners, which lie one unit further along each axis.
    const double gx = fx - 1, gy = fy - 1, gz = fz - 1;
    // f0 blends the four corners of the near z face, first along x, then along y; f1 does the same
    // for the far face, and w blends the two.
    const double f0 = Lerp(v, Lerp(u, Grad(Hash(aa), fx, fy, fz), Grad(Hash(ba), gx, fy, fz)),
                           Lerp(u, Grad(Hash(ab), fx, gy, fz), Grad(Hash(bb), gx, gy, fz)));
    const double f1 =
        Lerp(v, Lerp(u, Grad(Hash(aa + 1), fx, fy, gz), Grad(Hash(ba + 1), gx, fy, gz)),
             Lerp(u, Grad(Hash(ab + 1), fx, gy, gz), Grad(Hash(bb + 1), gx, gy, gz)));
    return Lerp(w, f0, f1);
}

// The two lattice neighbours of a coordinate, b0 and b1, and the signed distances from each, with
// r1 = r0 - 1.
struct LatticeSplit {
    std::int32_t b0, b1;
    double r0, r1;
};

// Adding 4096 makes truncation act as floor for w above -4096, and as a multiple of 256 it leaves
// the cell unchanged. For w = -0.25, t is 4095.75, so b0 = 255, b1 = 0, r0 = 0.75 and r1 = -0.25.
LatticeSplit Setup(double w) {
    const double t = w + 4096;
    const auto n = static_cast<std::int64_t>(t);
    const auto b0 = static_cast<std::int32_t>(n & 255);
    const double r0 = t - static_cast<double>(n);
    return {b0, (b0 + 1) & 255, r0, r0 - 1};
}

// The fade 3t² - 2t³, flat in its first derivative only at 0 and 1; t = 0.5 gives 0.25 * 2 = 0.5.
double Cubic(double t) {
    return (t * t) * (3 - 2 * t);
}
double Dot3(std::int32_t k, double rx, double ry, double rz) {
    const auto& g = LatticeGrad3[k];
    return (rx * g[0] + ry * g[1]) + rz * g[2];
}

double pPerlin(double x, double y, double z) {
    // After the first fill a call pays only for this test. The benchmarks call the unit's pPerlin
    // before their loops to keep the fill out of the figures.
    if (LatticeNeedInit == 1) {
        LatticeNeedInit = 0;
        InitLatticeTables();
    }
    const LatticeSplit sx = Setup(x), sy = Setup(y), sz = Setup(z);
    const std::int32_t i = LatticePerm[sx.b0], j = LatticePerm[sx.b1];
    // Unlike in Hash, the sums are not masked, so LatticePerm, and LatticeGrad3 in Dot3, must have
    // entries for the largest sum.
    const std::int32_t b00 = LatticePerm[i + sy.b0], b10 = LatticePerm[j + sy.b0],
                       b01 = LatticePerm[i + sy.b1], b11 = LatticePerm[j + sy.b1];
    const double ex = Cubic(sx.r0), ey = Cubic(sy.r0), ez = Cubic(sz.r0);
    // Blends the four corners of one z face. bz and rz must come from the same neighbour, b0 with
    // r0 or b1 with r1.
    const auto layer = [&](std::int32_t bz, double rz) {
        const double a =
            Lerp(ex, Dot3(b00 + bz, sx.r0, sy.r0, rz), Dot3(b10 + bz, sx.r1, sy.r0, rz));
        const double b =
            Lerp(ex, Dot3(b01 + bz, sx.r0, sy.r1, rz), Dot3(b11 + bz, sx.r1, sy.r1, rz));
        return Lerp(ey, a, b);
    };
    return Lerp(ez, layer(sz.b0, sz.r0), layer(sz.b1, sz.r1));
}

// The normalized noise with the window [0, 1]: folded coordinates for the improved noise,
// mapped onto [0, 1] and clamped.
double Noise(std::int32_t version, double x, double y, double z) {
    // Only the improved noise needs folding, as Setup copes with negative coordinates itself. Any
    // version other than kImprovedVersion takes the lattice branch.
    const double raw = version == kImprovedVersion
                           ? Perlin(std::fabs(x), std::fabs(y), std::fabs(z))
                           : pPerlin(x, y, z);
    // A raw -1 maps to 0, 0 to 0.5 and 1 to 1; a raw 1.04 would give 1.02 and is clamped to 1.
    return std::min(std::max((raw + 1) / 2, 0.0), 1.0);
}

// opnoise(5, 0.5, ...): octaves of doubling frequency and halving amplitude.
double OctaveNoise(std::int32_t version, double x, double y, double z) {
    double total = 0, amplitudeSum = 0, amplitude = 1, frequency = 1;
    for (int octave = 0; octave < kStandardOctaves; ++octave) {
        total = Noise(version, x * frequency, y * frequency, z * frequency) * amplitude + total;
        amplitudeSum += amplitude;
        amplitude *= kStandardPersistence;
        frequency *= 2;
    }
    // Dividing by the summed amplitudes keeps the result in [0, 1]. Five octaves at 0.5 sum to 1 +
    // 0.5 + 0.25 + 0.125 + 0.0625 = 1.9375.
    return total / amplitudeSum;
}

}  // namespace plain

// --- One call at a time, along the x line of the range report. ---

void ReportAllocations(benchmark::State& state, std::int64_t before) {
    // kAvgIterations divides the difference by the iteration count, so before must be read after
    // any warm-up call.
    state.counters["allocs/call"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

template <typename Function>
void PerCall(benchmark::State& state, Function function) {
    // NoiseVersion is global state, so it is set back at the end for the benchmarks that run
    // afterwards.
    NoiseVersion = static_cast<std::int32_t>(state.range(0));
    pPerlin(0, 0, 0);  // the one-time fill stays outside the timing
    const std::int64_t before = AllocationCount();
    double t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(t, kPoint, kPoint));
        t += kScanStep;
        // Starting over keeps the arguments inside the report's range however many iterations the
        // library chooses.
        if (t > kScanEnd) t = 0;
    }
    ReportAllocations(state, before);
    NoiseVersion = kImprovedVersion;
}

void BM_Perlin(benchmark::State& s) {
    PerCall(s, Perlin);
}
void BM_PerlinPlainDouble(benchmark::State& s) {
    PerCall(s, plain::Perlin);
}
void BM_pPerlin(benchmark::State& s) {
    PerCall(s, pPerlin);
}
void BM_pPerlinPlainDouble(benchmark::State& s) {
    PerCall(s, plain::pPerlin);
}
void BM_noise(benchmark::State& s) {
    PerCall(s, noise);
}
void BM_opnoise5(benchmark::State& s) {
    PerCall(s, [](double x, double y, double z) {
        return opnoise(kStandardOctaves, kStandardPersistence, x, y, z);
    });
}

// PerCall reads range(0), so each registration needs a version, even for the plain functions,
// which never look at NoiseVersion.
BENCHMARK(BM_Perlin)->Arg(kImprovedVersion);
BENCHMARK(BM_PerlinPlainDouble)->Arg(kImprovedVersion);
BENCHMARK(BM_pPerlin)->Arg(kImprovedVersion);
BENCHMARK(BM_pPerlinPlainDouble)->Arg(kImprovedVersion);
BENCHMARK(BM_noise)->ArgName("version")->Arg(kImprovedVersion)->Arg(kLatticeVersion);
BENCHMARK(BM_opnoise5)->ArgName("version")->Arg(kImprovedVersion)->Arg(kLatticeVersion);

// --- The whole range report: four scans of 25,501 steps times 3 points. ---

struct Range {
    double low, high;
};

// low and high arrive as an inverted range, such as 1 and -1, and each value can only widen the
// result outwards from them. A NaN fails both comparisons and changes nothing.
template <typename Function>
Range Scan(double x, double y, double z, double low, double high, Function function) {
    const auto track = [&](double v) {
        if (v < low) low = v;
        if (v > high) high = v;
    };
    // t accumulates by repeated addition, as the report does.
    for (double t = 0.0; t <= kScanEnd; t += kScanStep) {
        // Each step moves one coordinate and holds the other two at the point, so a scan makes 3 *
        // 25,501 = 76,503 evaluations.
        track(function(t, y, z));
        track(function(x, t, z));
        track(function(x, y, t));
    }
    return {low, high};
}

void BM_RangeReportWorkload(benchmark::State& state) {
    NoiseVersion = static_cast<std::int32_t>(state.range(0));
    pPerlin(0, 0, 0);
    // An iteration here is a whole report of 4 * 76,503 = 306,012 evaluations, and "allocs/call"
    // is counted per report.
    const std::int64_t before = AllocationCount();
    const double x = kPoint, y = kPoint, z = kPoint;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Scan(x, y, z, 1.0, -1.0, Perlin));
        benchmark::DoNotOptimize(Scan(x, y, z, 1.0, -1.0, pPerlin));
        benchmark::DoNotOptimize(Scan(x, y, z, 1.0, 0.0, noise));
        benchmark::DoNotOptimize(Scan(x, y, z, 1.0, 0.0, [](double a, double b, double c) {
            return opnoise(kStandardOctaves, kStandardPersistence, a, b, c);
        }));
    }
    ReportAllocations(state, before);
    NoiseVersion = kImprovedVersion;
}

BENCHMARK(BM_RangeReportWorkload)
    ->ArgName("version")
    ->Arg(kImprovedVersion)
    ->Arg(kLatticeVersion)
    ->Unit(benchmark::kMillisecond);

// The same workload with every function in plain double, single-threaded: the
// yardstick for the fast scans of the range report.
void BM_RangeReportWorkloadPlainDouble(benchmark::State& state) {
    // The version is handed to the plain functions as an argument, so NoiseVersion is neither set
    // nor restored here.
    const auto version = static_cast<std::int32_t>(state.range(0));
    pPerlin(0, 0, 0);
    const double x = kPoint, y = kPoint, z = kPoint;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Scan(x, y, z, 1.0, -1.0, plain::Perlin));
        benchmark::DoNotOptimize(Scan(x, y, z, 1.0, -1.0, plain::pPerlin));
        benchmark::DoNotOptimize(Scan(x, y, z, 1.0, 0.0, [version](double a, double b, double c) {
            return plain::Noise(version, a, b, c);
        }));
        benchmark::DoNotOptimize(Scan(x, y, z, 1.0, 0.0, [version](double a, double b, double c) {
            return plain::OctaveNoise(version, a, b, c);
        }));
    }
}

BENCHMARK(BM_RangeReportWorkloadPlainDouble)
    ->ArgName("version")
    ->Arg(kImprovedVersion)
    ->Arg(kLatticeVersion)
    ->Unit(benchmark::kMillisecond);

}  // namespace
