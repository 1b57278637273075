// Height levels decided on the fast values. The exact value of a sample lies
// in its fast interval (FastIntervals.h); HeightLevel never decreases, so when
// both ends of that interval take the same level, the exact value takes it
// too. Otherwise, and for a sample the bound does not cover, the exact value
// decides.

#include "HeightLevels.h"

#include <cassert>
#include <cmath>
#include <optional>

#include "Extended.h"
#include "FastIntervals.h"

namespace NoiseBulk {

namespace {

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

// The level of every value in [lo, hi], if they share one.
std::optional<std::uint16_t> SharedLevel(double lo, double hi) {
    const int level = ClearLevel(lo);
    if (level >= 0 && level == ClearLevel(hi)) return static_cast<std::uint16_t>(level);
    const std::uint16_t low = HeightLevel(lo);
    if (low == HeightLevel(hi)) return low;
    return std::nullopt;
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
    SettleEachSample(
        function, version, line, t,
        [](const FastInterval& sample) {
            return sample.open ? std::nullopt : SharedLevel(sample.lo, sample.hi);
        },
        [](double exact) { return HeightLevel(exact); },
        [&](std::size_t index, std::uint16_t level) { levels[index] = level; });
}

}  // namespace NoiseBulk
