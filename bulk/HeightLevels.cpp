// Height levels decided on the fast values. The exact value e of a sample lies
// in [fl(f - b), fl(f + b)] for its fast value f and bound b (rounding is
// monotonic and e is a double); HeightLevel never decreases, so when both ends
// of that interval take the same level, e takes it too. Otherwise, and for a
// sample the bound does not cover, the exact value decides.

#include "HeightLevels.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "ExactValue.h"
#include "Extended.h"
#include "FastRow.h"

namespace NoiseBulk {

namespace {

// Samples evaluated fast at a time, in buffers on the stack.
constexpr std::size_t kChunk = 512;

// value × 65535 + 1/2 in double lies within 2^-36 of the same sum taken with
// a 64-bit significand (each of the two roundings moves it by at most 2^-37),
// so where its fraction keeps this far from a whole number both floor alike.
constexpr double kClearMargin = 0x1p-30;

// HeightLevel in plain double arithmetic where that provably gives the same
// level, else -1. The extended arithmetic of HeightLevel switches the x87
// rounding mode twice per call, which made it cost more than the fast
// evaluation of the octave sum itself.
int ClearLevel(double value) {
    if (!(value >= 0 && value <= 1)) return -1;
    const double scaled = value * kTopHeightLevel + 0.5;
    const int level = static_cast<int>(scaled);
    const double fraction = scaled - level;
    return fraction > kClearMargin && fraction < 1 - kClearMargin ? level : -1;
}

// The level of every value in [lo, hi], or -1 when they do not share one.
int SharedLevel(double lo, double hi) {
    const int level = ClearLevel(lo);
    if (level >= 0 && level == ClearLevel(hi)) return level;
    const std::uint16_t low = HeightLevel(lo);
    return low == HeightLevel(hi) ? low : -1;
}

}  // namespace

std::uint16_t HeightLevel(double value) {
    if (!(value > 0)) return 0;
    if (!(value < 1)) return kTopHeightLevel;
    const Platform::Extended scaled = Platform::Extended{value} * kTopHeightLevel;
    return static_cast<std::uint16_t>(std::floor(scaled + 0.5L));
}

void HeightLevelRow(Function function, std::int32_t version, const Line& line,
                    std::span<const double> t, std::span<std::uint16_t> levels) {
    assert(levels.size() == t.size());
    std::array<double, kChunk> value;
    std::array<double, kChunk> bound;
    for (std::size_t begin = 0; begin < t.size(); begin += kChunk) {
        const std::size_t count = std::min(kChunk, t.size() - begin);
        FastRow(function, version, line, t.subspan(begin, count), std::span(value).first(count),
                std::span(bound).first(count));
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t index = begin + i;
            const double lo = value[i] - bound[i];
            const double hi = value[i] + bound[i];
            const bool open = std::isinf(bound[i]) || std::isnan(lo) || std::isnan(hi);
            const int level = open ? -1 : SharedLevel(lo, hi);
            levels[index] =
                level >= 0 ? static_cast<std::uint16_t>(level)
                           : HeightLevel(ExactValue(function, version, PointOf(line, t[index])));
        }
    }
}

}  // namespace NoiseBulk
