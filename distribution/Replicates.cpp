/*
 * Adds up the replicates' tallies, over everything or slot by slot.
 */
#include "Replicates.h"

namespace Distribution {

std::uint64_t Replicates::Total() const {
    std::uint64_t total = 0;
    for (const auto& tally : tallies)
        for (const std::uint64_t count : tally) total += count;
    return total;
}

std::vector<std::uint64_t> Replicates::Pooled() const {
    // Every tally must have bins.Slots() entries, as the constructor makes them.
    std::vector<std::uint64_t> pooled(bins.Slots(), 0);
    for (const auto& tally : tallies)
        for (std::size_t slot = 0; slot < pooled.size(); ++slot) pooled[slot] += tally[slot];
    return pooled;
}

}  // namespace Distribution
