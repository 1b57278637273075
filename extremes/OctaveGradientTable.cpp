// Filling the table of cell gradient bounds and pooling it into blocks.

#include "OctaveGradientTable.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "CellBernstein.h"
#include "StopSignal.h"
#include "SubBoxTable.h"

namespace Extremes {

namespace {

// How close to -1 or 1 the cell polynomial may come before the cell counts as
// one where noise() may clamp: far above the library's rounding of the value
// (below 10^-14) and of the clamp's own margin.
constexpr double kClampMargin = 0x1p-20;

// A double bound as a float at or above it, whatever the rounding mode.
float FloatAbove(double value) {
    float f = float(value);
    if (double(f) < value) f = std::nextafter(f, HUGE_VALF);
    return f;
}

GradientBlockBound Pooled(const GradientBlockBound& a, const GradientBlockBound& b) {
    GradientBlockBound m;
    for (int i = 0; i < 6; ++i) m.up[i] = std::max(a.up[i], b.up[i]);
    m.norm = std::max(a.norm, b.norm);
    return m;
}

// The cell's entry, from its whole-cell coefficients.
GradientBlockBound CellEntry(const GradientBernstein& bernstein, const CornerCodes& codes) {
    GradientBox whole;
    bernstein.WholeCell(codes, whole);
    const std::array<double, 6> bounds = bernstein.ComponentBounds(whole);
    GradientBlockBound entry;
    // Hulled with 0: a clamped octave's gradient.
    for (int b = 0; b < 6; ++b)
        entry.up[b] = FloatAbove(std::max(0.0, bounds[b] / bernstein.Denominator()));
    entry.norm = FloatAbove(bernstein.Bound(whole));
    return entry;
}

}  // namespace

OctaveGradientTable::OctaveGradientTable(const GradientBernstein& bernstein, int octaves,
                                         int xBegin, int xEnd, int threads,
                                         const std::atomic<bool>* stop) {
    const Generator generator = bernstein.Which();
    const CellBernstein value(generator, kClassicOctant, GradientTableOf(generator, false));
    const CellBernstein negated(generator, kClassicOctant, GradientTableOf(generator, true));
    // Octave k over coarse cell x covers its cells 2^(k-1) x + [0, 2^(k-1)):
    // whole aligned blocks of every level it is bounded at.
    std::vector<std::uint8_t> needed(kPeriodCells, 0);
    for (int k = 0; k < octaves; ++k)
        for (int x = xBegin; x < xEnd; ++x)
            for (int i = 0; i < 1 << k; ++i) needed[((x << k) + i) % kPeriodCells] = 1;
    std::vector<int> slabs;
    for (int x = 0; x < kPeriodCells; ++x)
        if (needed[x]) slabs.push_back(x);

    const std::size_t cells = std::size_t(kPeriodCells) * kPeriodCells * kPeriodCells;
    // Far above any bound, and finite: a product with a zero weight stays 0.
    constexpr float kUnknown = 1e30f;
    GradientBlockBound unknown;
    unknown.up.fill(kUnknown);
    unknown.norm = kUnknown;
    levels_[0].assign(cells, unknown);
    clampQuarters_.assign(cells, ~std::uint64_t(0));
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < std::max(1, threads); ++t)
        workers.emplace_back([&] {
            const UpwardRounding upward;
            for (std::size_t s;
                 !Platform::IsRaised(stop) && (s = next.fetch_add(1)) < slabs.size();)
                for (int cy = 0; cy < kPeriodCells && !Platform::IsRaised(stop); ++cy)
                    for (int cz = 0; cz < kPeriodCells; ++cz) {
                        const int cx = slabs[s];
                        const CornerCodes codes = CodesOf(generator, cx, cy, cz);
                        const std::size_t i =
                            (std::size_t(cx) * kPeriodCells + cy) * kPeriodCells + cz;
                        levels_[0][i] = CellEntry(bernstein, codes);
                        std::array<double, 64> up, down;
                        QuarterUppers(value, codes, up);
                        QuarterUppers(negated, codes, down);
                        std::uint64_t quarters = 0;
                        for (int q = 0; q < 64; ++q)
                            if (up[q] > 1 - kClampMargin || down[q] > 1 - kClampMargin)
                                quarters |= std::uint64_t(1) << q;
                        clampQuarters_[i] = quarters;
                    }
        });
    for (auto& worker : workers) worker.join();
    for (int level = 1; level < kLevels; ++level) {
        const int side = kPeriodCells >> level, fine = side * 2;
        levels_[level].resize(std::size_t(side) * side * side);
        for (int bx = 0; bx < side; ++bx)
            for (int by = 0; by < side; ++by)
                for (int bz = 0; bz < side; ++bz) {
                    GradientBlockBound m =
                        levels_[level - 1][(std::size_t(2 * bx) * fine + 2 * by) * fine + 2 * bz];
                    for (int i = 1; i < 8; ++i) {
                        const int fx = 2 * bx + (i & 1), fy = 2 * by + ((i >> 1) & 1),
                                  fz = 2 * bz + (i >> 2);
                        m = Pooled(m,
                                   levels_[level - 1][(std::size_t(fx) * fine + fy) * fine + fz]);
                    }
                    levels_[level][(std::size_t(bx) * side + by) * side + bz] = m;
                }
    }
}

}  // namespace Extremes
