#pragma once

// The count, mean, standard deviation and quantiles of samples known by the
// equal bins they fall in (the plane's colour bins): each sample stands at its
// bin's middle, so every figure is good to half a bin.

#include <cstdint>
#include <span>

namespace Study {

struct BinnedSummary {
    std::uint64_t count = 0;
    double mean = 0;
    double standardDeviation = 0;
    // The middle of the bin in which the share of samples at or below first
    // reaches 1 %, 50 % and 99 %.
    double percent1 = 0, percent50 = 0, percent99 = 0;
    double binWidth = 0;
};

// `counts` of equal bins spanning [low, high].
BinnedSummary Summarize(std::span<const std::uint64_t> counts, double low, double high);

}  // namespace Study
