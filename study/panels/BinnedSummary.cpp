/*
 * Two passes over the counts give the total and mean, then the squared deviations, and one scan
 * per quantile follows; empty input returns the default fields.
 */
#include "BinnedSummary.h"

#include <cmath>

namespace Study {

BinnedSummary Summarize(std::span<const std::uint64_t> counts, double low, double high) {
    BinnedSummary s;
    if (counts.empty()) return s;
    s.binWidth = (high - low) / counts.size();
    const auto middle = [&](std::size_t bin) { return low + (bin + 0.5) * s.binWidth; };
    long double sum = 0;
    for (std::size_t bin = 0; bin < counts.size(); ++bin) {
        s.count += counts[bin];
        sum += counts[bin] * static_cast<long double>(middle(bin));
    }
    // The divisions below need a non-zero count; the bin width is already set.
    if (s.count == 0) return s;
    const long double mean = sum / s.count;
    long double squares = 0;
    for (std::size_t bin = 0; bin < counts.size(); ++bin)
        squares += counts[bin] * (middle(bin) - mean) * (middle(bin) - mean);
    s.mean = static_cast<double>(mean);
    s.standardDeviation = static_cast<double>(std::sqrt(squares / s.count));
    const auto quantile = [&](double p) {
        std::uint64_t below = 0;
        for (std::size_t bin = 0; bin < counts.size(); ++bin) {
            below += counts[bin];
            // Counts {1, 2, 1} over [0, 3] with p = 0.5 need 2 samples: the sum runs 1, 3, so bin
            // 1's middle, 1.5, is returned.
            if (below >= p * s.count) return middle(bin);
        }
        return middle(counts.size() - 1);
    };
    s.percent1 = quantile(0.01);
    s.percent50 = quantile(0.5);
    s.percent99 = quantile(0.99);
    return s;
}

}  // namespace Study
