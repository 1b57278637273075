// The tally of a row: fast values whose interval lies inside one bin are
// counted there; the others are evaluated exactly. The exact value lies in
// the fast interval (FastIntervals.h) and the edges are exact doubles, so a
// sample whose interval lies in one bin has its exact value there too.

#include "RowTally.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "FastIntervals.h"

namespace NoiseBulk {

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
    SettleEachSample(
        function, version, line, t,
        [&](const FastInterval& sample) -> std::optional<std::size_t> {
            if (sample.open) return std::nullopt;
            const std::size_t slot = bins.SlotOf(sample.lo);
            if (slot != bins.SlotOf(sample.hi)) return std::nullopt;
            return slot;
        },
        [&](double exact) { return bins.SlotOf(exact); },
        [&](std::size_t, std::size_t slot) { ++tally[slot]; });
}

}  // namespace NoiseBulk
