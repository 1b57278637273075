// Intervals of sampling error on a distribution known in closed form: the
// square of a uniform number, whose p-quantile is p^2, mean 1/3 and variance
// 4/45.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "SamplingError.h"

namespace {

using namespace Distribution;

// Draws a fixed-seed sample into binned tallies, one per replicate, then checks the intervals
// computed from them in two ways: each must hold the exact value and must also be narrow, since an
// endlessly wide interval would pass the first check alone. A last test fills the tallies by hand
// to put values past the bins.
constexpr int kReplicates = 16;
constexpr int kPerReplicate = 50000;
constexpr double kConfidence = 0.999;

Replicates SquaresOfUniform() {
    Replicates samples(EqualBins{0.0, 0x1p-10, 1024}, kReplicates);
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // One generator runs on through all replicates, so their draws differ; seeding it anew for
    // each would give identical tallies with no spread between them.
    for (auto& tally : samples.tallies)
        for (int i = 0; i < kPerReplicate; ++i) {
            const double u = uniform(random);
            ++tally[samples.bins.SlotOf(u * u)];
        }
    return samples;
}

struct QuantileCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores, hence q0_001 for 0.001.
    const char* name;
    double p;
};

class QuantileOfKnownDistribution : public testing::TestWithParam<QuantileCase> {};

TEST_P(QuantileOfKnownDistribution, IntervalHoldsTheQuantileAndIsAsNarrowAsTheSampleAllows) {
    static const Replicates samples = SquaresOfUniform();
    const double p = GetParam().p;
    const Interval q = QuantileInterval(samples, p, kConfidence);
    EXPECT_LE(q.lower, p * p);
    EXPECT_GE(q.upper, p * p);
    // The estimate's standard deviation is sqrt(p (1 - p) / N) / density at
    // the quantile, the density of u^2 being 1 / (2 sqrt(v)).
    const double n = double(kReplicates) * kPerReplicate;
    const double sd = 2 * p * std::sqrt(p * (1 - p) / n);
    // For p = 0.5 and n = 800000, sd is about 0.00056, so the width must stay under 0.0067 plus
    // two bins of 0.00098, about 0.0087.
    EXPECT_LT(q.upper - q.lower, 12 * sd + 2 * samples.bins.width);
}

INSTANTIATE_TEST_SUITE_P(Levels, QuantileOfKnownDistribution,
                         testing::Values(QuantileCase{"q0_001", 0.001}, QuantileCase{"q0_01", 0.01},
                                         QuantileCase{"q0_5", 0.5}, QuantileCase{"q0_99", 0.99},
                                         QuantileCase{"q0_999", 0.999}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SamplingError, MeanAndVarianceIntervalsHoldTheKnownValues) {
    const Replicates samples = SquaresOfUniform();
    const Interval mean = MeanInterval(samples, kConfidence);
    EXPECT_LE(mean.lower, 1.0 / 3);
    EXPECT_GE(mean.upper, 1.0 / 3);
    EXPECT_LT(mean.upper - mean.lower, 0.01);
    const Interval variance = VarianceInterval(samples, kConfidence);
    EXPECT_LE(variance.lower, 4.0 / 45);
    EXPECT_GE(variance.upper, 4.0 / 45);
    EXPECT_LT(variance.upper - variance.lower, 0.01);
}

TEST(SamplingError, ValuesOutsideTheBinsLeaveTheIntervalOpenOnThatSide) {
    Replicates samples(EqualBins{0.0, 0.25, 4}, 2);
    for (auto& tally : samples.tallies) {
        tally[samples.bins.SlotOf(0.6)] = 10;
        tally[samples.bins.SlotOf(7.0)] = 10;
    }
    // Half of each tally lies past the last bin, which ends at 4 * 0.25 = 1, so the 0.9-quantile
    // is known only to be at least 1.
    const Interval q = QuantileInterval(samples, 0.9, kConfidence);
    EXPECT_EQ(q.lower, 1.0);
    EXPECT_TRUE(std::isinf(q.upper));
    EXPECT_TRUE(std::isinf(MeanInterval(samples, kConfidence).upper));
}

}  // namespace
