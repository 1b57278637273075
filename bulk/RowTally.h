#pragma once

// Counting a row's exact values into bins of one width, decided on the fast
// values: a sample is evaluated exactly only where its bound straddles an
// edge. What a histogram of the noise over many rows is built from.

#include <cstddef>
#include <cstdint>
#include <span>

#include "NoiseBulk.h"

namespace NoiseBulk {

// Bins of one width between exact edges: bin i holds [low + i width,
// low + (i + 1) width). With `low` a multiple of `width` and `width` a power
// of two every edge is an exact double.
struct EqualBins {
    double low;
    double width;
    std::size_t count;

    double Edge(std::size_t i) const { return low + static_cast<double>(i) * width; }

    // The slot of a value in a tally: 0 below the first edge, 1 + i in bin i,
    // count + 1 at or above the last edge. NaN goes below.
    std::size_t SlotOf(double value) const;
    std::size_t Slots() const { return count + 2; }
};

// Adds one to the slot of each sample's exact value; `tally` has Slots()
// entries. Faults as the exact evaluation raises them.
void TallyRow(Function, std::int32_t version, const Line&, std::span<const double> t,
              const EqualBins& bins, std::span<std::uint64_t> tally);

}  // namespace NoiseBulk
