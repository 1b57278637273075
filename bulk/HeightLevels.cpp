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
            const std::uint16_t level = open ? 0 : HeightLevel(lo);
            levels[index] =
                !open && level == HeightLevel(hi)
                    ? level
                    : HeightLevel(ExactValue(function, version, PointOf(line, t[index])));
        }
    }
}

}  // namespace NoiseBulk
