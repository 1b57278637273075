// Decisions over a row made on the fast values: a sample is evaluated exactly
// only where its bound leaves the decision open, so every outcome is the one
// the exact values give.
//
// The exact value e of a sample lies in [f - b, f + b] for its fast value f and
// bound b. Computed in double, f - b and f + b may round, but rounding is
// monotonic and e is a double, so fl(f - b) <= e <= fl(f + b) still holds.
// Samples with an infinite bound are always evaluated exactly, in row order,
// so the first fault of the row is the one raised.

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>

#include "ExactValue.h"
#include "FastRow.h"
#include "NoiseBulk.h"

namespace NoiseBulk {

namespace {

// Samples evaluated fast at a time, in buffers on the stack.
constexpr std::size_t kChunk = 512;

struct Interval {
    double lo, hi;
    bool open;  // only the exact value decides
};

Interval IntervalOf(double fast, double bound) {
    const double lo = fast - bound;
    const double hi = fast + bound;
    return {lo, hi, std::isinf(bound) || std::isnan(lo) || std::isnan(hi)};
}

// Calls decide(index, interval) for every sample of the row, chunk by chunk.
template <typename Decide>
void ForEachFastSample(Function function, std::int32_t version, const Line& line,
                       std::span<const double> t, Decide decide) {
    std::array<double, kChunk> value;
    std::array<double, kChunk> bound;
    for (std::size_t begin = 0; begin < t.size(); begin += kChunk) {
        const std::size_t count = std::min(kChunk, t.size() - begin);
        FastRow(function, version, line, t.subspan(begin, count), std::span(value).first(count),
                std::span(bound).first(count));
        for (std::size_t i = 0; i < count; ++i) decide(begin + i, IntervalOf(value[i], bound[i]));
    }
}

}  // namespace

RowExtremes ExtremesOfRow(Function function, std::int32_t version, const Line& line,
                          std::span<const double> t) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    return ExtremesOfRow(function, version, line, t, {kInfinity, 0, -kInfinity, 0});
}

RowExtremes ExtremesOfRow(Function function, std::int32_t version, const Line& line,
                          std::span<const double> t, const RowExtremes& start) {
    RowExtremes extremes = start;
    ForEachFastSample(function, version, line, t, [&](std::size_t index, const Interval& fast) {
        if (!fast.open && !(fast.lo < extremes.low) && !(fast.hi > extremes.high)) return;
        const double exact = ExactValue(function, version, PointOf(line, t[index]));
        if (exact < extremes.low) {
            extremes.low = exact;
            extremes.lowIndex = index;
        }
        if (exact > extremes.high) {
            extremes.high = exact;
            extremes.highIndex = index;
        }
    });
    return extremes;
}

namespace {

std::uint16_t BinOf(std::span<const double> boundaries, double value) {
    return static_cast<std::uint16_t>(
        std::upper_bound(boundaries.begin(), boundaries.end(), value) - boundaries.begin());
}

// The bin when no boundary lies in [lo, hi]: every boundary below lo is <=
// the exact value, every one above hi is above it.
std::optional<std::uint16_t> DecidedBin(std::span<const double> boundaries, const Interval& fast) {
    if (fast.open) return std::nullopt;
    const auto below = std::lower_bound(boundaries.begin(), boundaries.end(), fast.lo);
    const auto upTo = std::upper_bound(below, boundaries.end(), fast.hi);
    if (below != upTo) return std::nullopt;
    return static_cast<std::uint16_t>(below - boundaries.begin());
}

void CheckBinArguments(std::span<const double> t, std::span<const double> boundaries,
                       std::span<std::uint16_t> bins) {
    assert(bins.size() == t.size());
    assert(boundaries.size() <= std::numeric_limits<std::uint16_t>::max());
    assert(std::is_sorted(boundaries.begin(), boundaries.end()));
    (void)t, (void)boundaries, (void)bins;
}

}  // namespace

void BinRow(Function function, std::int32_t version, const Line& line, std::span<const double> t,
            std::span<const double> boundaries, std::span<std::uint16_t> bins) {
    CheckBinArguments(t, boundaries, bins);
    ForEachFastSample(function, version, line, t, [&](std::size_t index, const Interval& fast) {
        if (const auto bin = DecidedBin(boundaries, fast)) {
            bins[index] = *bin;
            return;
        }
        bins[index] = BinOf(boundaries, ExactValue(function, version, PointOf(line, t[index])));
    });
}

RowExtremes BinRowWithExtremes(Function function, std::int32_t version, const Line& line,
                               std::span<const double> t, std::span<const double> boundaries,
                               std::span<std::uint16_t> bins) {
    CheckBinArguments(t, boundaries, bins);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    RowExtremes extremes{kInfinity, 0, -kInfinity, 0};
    ForEachFastSample(function, version, line, t, [&](std::size_t index, const Interval& fast) {
        const auto bin = DecidedBin(boundaries, fast);
        const bool extremeDecided =
            !fast.open && !(fast.lo < extremes.low) && !(fast.hi > extremes.high);
        if (bin) bins[index] = *bin;
        if (bin && extremeDecided) return;
        const double exact = ExactValue(function, version, PointOf(line, t[index]));
        if (!bin) bins[index] = BinOf(boundaries, exact);
        if (exact < extremes.low) {
            extremes.low = exact;
            extremes.lowIndex = index;
        }
        if (exact > extremes.high) {
            extremes.high = exact;
            extremes.highIndex = index;
        }
    });
    return extremes;
}

}  // namespace NoiseBulk
