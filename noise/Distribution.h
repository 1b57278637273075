#pragma once

// The distribution of the noise functions over a period, compiled in from
// distribution.tsv and distribution-histogram.tsv, which the distribution
// tool writes: for each function a statistic in [lower, upper] (exact: an
// enclosure of the computed value; sampled: the 99.9 % interval of the
// sampling error), and the share of the period's volume in each of 256 equal
// bins of [0, 1] for the normalized functions.

#include <span>
#include <string_view>

namespace NoiseUnit {

struct DistributionStatistic {
    std::string_view function;   // Perlin, pPerlin, noise2002, noise1985, opnoise2002, opnoise1985
    std::string_view statistic;  // mean, variance, q0.001, q0.01, q0.5, q0.99, q0.999
    double lower;
    double upper;
    std::string_view method;  // "exact" or "sampled N"
};

std::span<const DistributionStatistic> DistributionStatistics();

inline constexpr int kWholeSpaceBins = 256;

struct WholeSpaceHistogram {
    std::string_view function;      // noise2002, noise1985, opnoise2002 or opnoise1985
    double share[kWholeSpaceBins];  // bin k holds [k / 256, (k + 1) / 256), the last also 1
};

std::span<const WholeSpaceHistogram> WholeSpaceHistograms();

}  // namespace NoiseUnit
