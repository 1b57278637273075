/*
 * Works through the row in stack-buffered chunks, 1000 samples as 512 and 488, patching each chunk
 * in place before the next.
 */
#include "ApproximateRow.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "ExactValue.h"
#include "FastRow.h"

namespace NoiseBulk {

void ApproximateRow(Function function, std::int32_t version, const Line& line,
                    std::span<const double> t, std::span<double> out) {
    assert(out.size() == t.size());
    constexpr std::size_t kChunk = 512;
    std::array<double, kChunk> bound;
    for (std::size_t begin = 0; begin < t.size(); begin += kChunk) {
        const std::size_t count = std::min(kChunk, t.size() - begin);
        FastRow(function, version, line, t.subspan(begin, count), out.subspan(begin, count),
                std::span(bound).first(count));
        // An uncovered sample, such as a coordinate of 2^31, gets an infinite bound and a finite
        // value computed from zeros, so the bound must be tested too.
        for (std::size_t i = 0; i < count; ++i)
            if (!std::isfinite(bound[i]) || !std::isfinite(out[begin + i]))
                out[begin + i] = ExactValue(function, version, PointOf(line, t[begin + i]));
    }
}

}  // namespace NoiseBulk
