#pragma once

// Independent replicate samples of one distribution, each counted into the
// same bins: the spread of the replicates' estimates is the sampling error of
// their pooled estimate.

#include <cstdint>
#include <vector>

#include "RowTally.h"

namespace Distribution {

using NoiseBulk::EqualBins;

struct Replicates {
    EqualBins bins;
    // One tally per replicate, bins.Slots() entries each.
    std::vector<std::vector<std::uint64_t>> tallies;

    Replicates(const EqualBins& layout, int count)
        : bins(layout), tallies(count, std::vector<std::uint64_t>(layout.Slots(), 0)) {}

    std::uint64_t Total() const;
    std::vector<std::uint64_t> Pooled() const;
};

}  // namespace Distribution
