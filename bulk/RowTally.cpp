// The tally of a row: fast values whose interval lies inside one bin are
// counted there; the others are evaluated exactly. Rounding of lo and hi is
// monotonic and the edges are exact doubles, so a sample whose rounded
// interval lies in one bin has its exact value there too.

#include "RowTally.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "ExactValue.h"
#include "FastRow.h"

namespace NoiseBulk {

namespace {

constexpr std::size_t kChunk = 512;

}  // namespace

std::size_t EqualBins::SlotOf(double value) const {
    if (!(value >= Edge(0))) return 0;
    if (value >= Edge(count)) return count + 1;
    // The quotient may round across an edge; the exact comparisons settle it.
    std::size_t bin = std::min(count - 1, static_cast<std::size_t>((value - low) / width));
    while (bin > 0 && value < Edge(bin)) --bin;
    while (bin + 1 < count && value >= Edge(bin + 1)) ++bin;
    return bin + 1;
}

void TallyRow(Function function, std::int32_t version, const Line& line, std::span<const double> t,
              const EqualBins& bins, std::span<std::uint64_t> tally) {
    assert(tally.size() == bins.Slots());
    std::array<double, kChunk> value;
    std::array<double, kChunk> bound;
    for (std::size_t begin = 0; begin < t.size(); begin += kChunk) {
        const std::size_t count = std::min(kChunk, t.size() - begin);
        FastRow(function, version, line, t.subspan(begin, count), std::span(value).first(count),
                std::span(bound).first(count));
        for (std::size_t i = 0; i < count; ++i) {
            const double lo = value[i] - bound[i];
            const double hi = value[i] + bound[i];
            std::size_t slot = bins.SlotOf(lo);
            if (std::isinf(bound[i]) || std::isnan(lo) || std::isnan(hi) || slot != bins.SlotOf(hi))
                slot = bins.SlotOf(ExactValue(function, version, PointOf(line, t[begin + i])));
            ++tally[slot];
        }
    }
}

}  // namespace NoiseBulk
