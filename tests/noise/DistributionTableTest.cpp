// The compiled-in distribution table against a plain Monte Carlo estimate
// over a period of the library's own functions: every mean and variance
// interval meets the estimate within its error, and the share of samples
// below each quantile interval's ends brackets the quantile's level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Distribution.h"
#include "NoiseUnit.h"

namespace {

using NoiseUnit::DistributionStatistic;

// The name has two uses: it selects the table rows by exact match, and it becomes part of the
// test's name, so it is limited to letters, digits and underscores.
struct FunctionCase {
    const char* name;
    std::function<double(double, double, double)> evaluate;
};

// The version, the 5 octaves and the persistence 0.5 are passed explicitly where a function takes
// them.
const FunctionCase kFunctions[] = {
    {"Perlin", NoiseUnit::Perlin},
    {"pPerlin", NoiseUnit::pPerlin},
    {"noise2002", [](double x, double y, double z) { return NoiseUnit::noiseOf(2002, x, y, z); }},
    {"noise1985", [](double x, double y, double z) { return NoiseUnit::noiseOf(1985, x, y, z); }},
    {"opnoise2002",
     [](double x, double y, double z) { return NoiseUnit::opnoiseOf(2002, 5, 0.5, x, y, z); }},
    {"opnoise1985",
     [](double x, double y, double z) { return NoiseUnit::opnoiseOf(1985, 5, 0.5, x, y, z); }},
};

constexpr int kSamples = 200000;
// Width of the tolerance in standard errors. For the level 0.5 it comes to 4.5 * sqrt(0.25 /
// 200000), about 0.005; for 0.001 it is about 0.0003.
constexpr double kDeviations = 4.5;

std::vector<double> SamplesOf(const FunctionCase& c) {
    NoiseUnit::pPerlin(0.5, 0.5, 0.5);
    // The fixed seed gives every function the same sample points and keeps the outcome repeatable.
    std::mt19937_64 random(1985);
    std::uniform_real_distribution<double> coordinate(0.0, 256.0);
    std::vector<double> values;
    for (int i = 0; i < kSamples; ++i) {
        const double x = coordinate(random), y = coordinate(random), z = coordinate(random);
        values.push_back(c.evaluate(x, y, z));
    }
    // The binary search for the quantile shares needs ascending values.
    std::sort(values.begin(), values.end());
    return values;
}

// Keeps the table's order, which the order test compares. An unknown name gives an empty list.
std::vector<DistributionStatistic> RowsOf(const std::string& function) {
    std::vector<DistributionStatistic> rows;
    for (const auto& row : NoiseUnit::DistributionStatistics())
        if (row.function == function) rows.push_back(row);
    return rows;
}

class DistributionTable : public testing::TestWithParam<FunctionCase> {};

TEST_P(DistributionTable, HasEveryStatisticInOrderWithAnOrderedInterval) {
    const std::vector<DistributionStatistic> rows = RowsOf(GetParam().name);
    const char* expected[] = {"mean", "variance", "q0.001", "q0.01", "q0.5", "q0.99", "q0.999"};
    // Must stop the test on a mismatch, because the loop indexes expected by the number of rows.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].statistic, expected[i]);
        EXPECT_LE(rows[i].lower, rows[i].upper) << rows[i].statistic;
        EXPECT_TRUE(rows[i].method == "exact" || rows[i].method.starts_with("sampled "));
    }
}

TEST_P(DistributionTable, AgreesWithAPlainMonteCarloEstimate) {
    const std::vector<double> values = SamplesOf(GetParam());
    const double n = values.size();
    double sum = 0, squares = 0;
    for (const double v : values) sum += v;
    const double mean = sum / n;
    for (const double v : values) squares += (v - mean) * (v - mean);
    const double variance = squares / n;
    double fourth = 0;
    for (const double v : values) fourth += std::pow(v - mean, 4);
    const double meanError = kDeviations * std::sqrt(variance / n);
    // The standard error of a sample variance follows from the fourth central moment: sqrt((m4 -
    // variance^2) / n).
    const double varianceError = kDeviations * std::sqrt((fourth / n - variance * variance) / n);
    // With no rows this loop would pass without checking anything; the test above catches that
    // case.
    for (const DistributionStatistic& row : RowsOf(GetParam().name)) {
        SCOPED_TRACE(std::string(row.statistic));
        if (row.statistic == "mean") {
            // The two checks together ask that the estimate, widened by its error on both sides,
            // overlaps the table's interval.
            EXPECT_GE(mean + meanError, row.lower);
            EXPECT_LE(mean - meanError, row.upper);
        } else if (row.statistic == "variance") {
            EXPECT_GE(variance + varianceError, row.lower);
            EXPECT_LE(variance - varianceError, row.upper);
        } else {
            // Drops the leading "q", so "q0.001" gives the level 0.001.
            const double p = std::stod(std::string(row.statistic.substr(1)));
            const double shareError = kDeviations * std::sqrt(p * (1 - p) / n);
            // The share of samples strictly less than v.
            const auto below = [&](double v) {
                return (std::lower_bound(values.begin(), values.end(), v) - values.begin()) / n;
            };
            EXPECT_LE(below(row.lower), p + shareError);
            // Stepping to the next double counts samples equal to the upper end too, so the share
            // at or below it must reach the level. The lower end uses the strict count, which may
            // not exceed the level.
            EXPECT_GE(below(std::nextafter(row.upper, INFINITY)), p - shareError);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Functions, DistributionTable, testing::ValuesIn(kFunctions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeSpaceHistograms, SharesOfEachNormalizedFunctionSumToOne) {
    // Keeps an empty table from passing, as the loop below would then check nothing.
    ASSERT_EQ(NoiseUnit::WholeSpaceHistograms().size(), 4u);
    for (const auto& h : NoiseUnit::WholeSpaceHistograms()) {
        double total = 0;
        for (const double share : h.share) total += share;
        // The tolerance leaves room for rounding in the sum.
        EXPECT_NEAR(total, 1.0, 1e-12) << h.function;
    }
}

}  // namespace
