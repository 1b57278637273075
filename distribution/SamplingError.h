#pragma once

// Intervals of sampling error from replicate histograms. Each replicate is an
// independent sample of equal size, so for any edge b the replicates' shares
// below b are independent estimates of the share F(b) below it; their spread
// gives the standard error of the pooled share, and Student's t at R - 1
// degrees of freedom turns that into an interval at the asked confidence.
// Values are known only to within their bin, so every interval also covers
// the bin of its end points.

#include <cstdint>
#include <vector>

#include "Replicates.h"

namespace Distribution {

struct Interval {
    double lower;
    double upper;
};

// Student's t quantile: the half-width of a two-sided interval at
// `confidence`, in standard errors, for `replicates` replicates.
double StudentHalfWidth(int replicates, double confidence);

// The p-quantile (0 < p < 1): from the largest edge whose share below lies
// surely under p to the smallest edge whose share below lies surely at or
// above p. An end in an outer slot is -inf or +inf.
Interval QuantileInterval(const Replicates& samples, double p, double confidence);

// The mean and the variance, each from the replicates' estimates on the bins'
// ends (a value lies in its bin) widened by the t interval of their spread.
Interval MeanInterval(const Replicates& samples, double confidence);
Interval VarianceInterval(const Replicates& samples, double confidence);

}  // namespace Distribution
