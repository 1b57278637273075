#pragma once

// The fast pass of the row decisions: each sample's fast value as an interval
// that holds its exact value, a chunk of the row at a time, and the loop that
// settles each sample on its interval or, where the interval leaves the
// outcome open, on its exact value.
//
// The exact value e of a sample lies in [f - b, f + b] for its fast value f and
// bound b. Computed in double, f - b and f + b may round, but rounding is
// monotonic and e is a double, so fl(f - b) <= e <= fl(f + b) still holds.
// Samples with an infinite bound are always evaluated exactly, and every
// exact evaluation happens in row order, so the first fault of the row is the
// one raised.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ExactValue.h"
#include "FastRow.h"
#include "NoiseBulk.h"

namespace NoiseBulk {

// Samples evaluated fast at a time, in buffers on the stack.
inline constexpr std::size_t kFastChunk = 512;

struct FastInterval {
    double value;  // the fast value
    double lo, hi;
    bool open;  // only the exact value decides
};

inline FastInterval FastIntervalOf(double fast, double bound) {
    const double lo = fast - bound;
    const double hi = fast + bound;
    return {fast, lo, hi, std::isinf(bound) || std::isnan(lo) || std::isnan(hi)};
}

// Calls use(begin, values, bounds) for the samples of the row, a chunk at a
// time.
template <typename Use>
void ForEachFastValues(Function function, std::int32_t version, const Line& line,
                       std::span<const double> t, Use use) {
    std::array<double, kFastChunk> value;
    std::array<double, kFastChunk> bound;
    for (std::size_t begin = 0; begin < t.size(); begin += kFastChunk) {
        const std::size_t count = std::min(kFastChunk, t.size() - begin);
        FastRow(function, version, line, t.subspan(begin, count), std::span(value).first(count),
                std::span(bound).first(count));
        use(begin, std::span<const double>(value).first(count),
            std::span<const double>(bound).first(count));
    }
}

// Calls decide(begin, intervals) for the samples of the row, a chunk at a time.
template <typename Decide>
void ForEachFastChunk(Function function, std::int32_t version, const Line& line,
                      std::span<const double> t, Decide decide) {
    std::array<FastInterval, kFastChunk> intervals;
    ForEachFastValues(
        function, version, line, t,
        [&](std::size_t begin, std::span<const double> value, std::span<const double> bound) {
            for (std::size_t i = 0; i < value.size(); ++i)
                intervals[i] = FastIntervalOf(value[i], bound[i]);
            decide(begin, std::span<const FastInterval>(intervals).first(value.size()));
        });
}

// Calls take(index, outcome) for each sample in row order. The outcome is
// settled(interval) where that gives one (an std::optional that holds it), and
// fromExact(the sample's exact value) where it does not. Each interval is
// used as it is made: a decision on one sample alone needs no buffer of them.
template <typename Settled, typename FromExact, typename Take>
void SettleEachSample(Function function, std::int32_t version, const Line& line,
                      std::span<const double> t, Settled settled, FromExact fromExact, Take take) {
    ForEachFastValues(
        function, version, line, t,
        [&](std::size_t begin, std::span<const double> value, std::span<const double> bound) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::size_t index = begin + i;
                const auto outcome = settled(FastIntervalOf(value[i], bound[i]));
                take(index,
                     outcome ? *outcome
                             : fromExact(ExactValue(function, version, PointOf(line, t[index]))));
            }
        });
}

}  // namespace NoiseBulk
