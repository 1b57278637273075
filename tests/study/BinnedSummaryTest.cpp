// The figures of the shown histogram from its bins, on counts whose figures
// are known by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BinnedSummary.h"

namespace {

using Study::Summarize;

TEST(BinnedSummary, FiguresOfSamplesStandingAtTheirBinsMiddles) {
    // Four bins of [0, 1]: one sample at 0.125, two at 0.375, one at 0.875.
    const std::vector<std::uint64_t> counts = {1, 2, 0, 1};
    const Study::BinnedSummary s = Summarize(counts, 0.0, 1.0);
    EXPECT_EQ(s.count, 4u);
    EXPECT_DOUBLE_EQ(s.mean, (0.125 + 2 * 0.375 + 0.875) / 4);
    const double m = s.mean;
    EXPECT_DOUBLE_EQ(s.standardDeviation,
                     std::sqrt(((0.125 - m) * (0.125 - m) + 2 * (0.375 - m) * (0.375 - m) +
                                (0.875 - m) * (0.875 - m)) /
                               4));
    EXPECT_DOUBLE_EQ(s.percent1, 0.125);
    EXPECT_DOUBLE_EQ(s.percent50, 0.375);
    EXPECT_DOUBLE_EQ(s.percent99, 0.875);
    EXPECT_DOUBLE_EQ(s.binWidth, 0.25);
}

TEST(BinnedSummary, NoSamplesGiveZeroCount) {
    EXPECT_EQ(Summarize(std::vector<std::uint64_t>(256, 0), 0.0, 1.0).count, 0u);
}

}  // namespace
