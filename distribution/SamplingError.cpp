/*
 * Turns the replicate histograms into confidence intervals for a quantile, the mean and the
 * variance. Each interval function reduces every tally to one estimate, hands the estimates to
 * SpreadOf for their mean and standard error, and scales that error by StudentHalfWidth for the
 * number of tallies. A tally has count + 2 slots: slot 0 lies below the first edge, slot count + 1
 * above the last, and slot j between runs from Edge(j - 1) to Edge(j). With fewer than two
 * replicates the error is infinite, so no finite bound is claimed.
 */
#include "SamplingError.h"

#include <algorithm>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

namespace Distribution {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Mean and standard error of the mean of the replicates' estimates.
struct Spread {
    long double mean;
    long double standardError;
};

Spread SpreadOf(const std::vector<long double>& estimates) {
    const long double r = estimates.size();
    long double sum = 0;
    for (const long double e : estimates) sum += e;
    const long double mean = sum / r;
    // One estimate shows no spread, and r - 1 would divide by zero below.
    if (estimates.size() < 2) return {mean, kInfinity};
    long double squares = 0;
    for (const long double e : estimates) squares += (e - mean) * (e - mean);
    // Dividing by r - 1 gives the variance of one estimate, and by r again that of their mean: for
    // 1, 2, 3 the squares sum to 2, so the error is sqrt(2 / 2 / 3), about 0.577.
    return {mean, std::sqrt(squares / (r - 1) / r)};
}

// The lowest and highest value a slot's samples can have.
double SlotLow(const EqualBins& bins, std::size_t slot) {
    return slot == 0 ? -kInfinity : bins.Edge(slot - 1);
}

double SlotHigh(const EqualBins& bins, std::size_t slot) {
    return slot == bins.count + 1 ? kInfinity : slot == 0 ? bins.Edge(0) : bins.Edge(slot);
}

std::uint64_t Sum(const std::vector<std::uint64_t>& tally) {
    std::uint64_t n = 0;
    for (const std::uint64_t c : tally) n += c;
    return n;
}

}  // namespace

double StudentHalfWidth(int replicates, double confidence) {
    if (replicates < 2) return kInfinity;
    const boost::math::students_t_distribution<double> t(replicates - 1);
    // The miss probability is split between two tails: confidence 0.95 leaves 0.025 above, which
    // for 16 replicates (15 degrees of freedom) gives about 2.13.
    return boost::math::quantile(boost::math::complement(t, (1 - confidence) / 2));
}

Interval QuantileInterval(const Replicates& samples, double p, double confidence) {
    const std::size_t r = samples.tallies.size();
    const double t = StudentHalfWidth(static_cast<int>(r), confidence);
    // Running counts, so each edge adds just one slot per replicate. An empty replicate would make
    // its share 0 / 0, and both tests below fail on NaN, leaving the ends infinite.
    std::vector<std::uint64_t> sizes, below(r, 0);
    for (const auto& tally : samples.tallies) sizes.push_back(Sum(tally));
    Interval result{-kInfinity, kInfinity};
    bool upperFound = false;
    std::vector<long double> shares(r);
    // Edge j has slots 0..j below it.
    for (std::size_t j = 0; j <= samples.bins.count; ++j) {
        for (std::size_t i = 0; i < r; ++i) {
            below[i] += samples.tallies[i][j];
            shares[i] = static_cast<long double>(below[i]) / sizes[i];
        }
        const Spread s = SpreadOf(shares);
        const double edge = samples.bins.Edge(j);
        // Later edges overwrite the lower end, while the flag holds the upper end at its first
        // hit. For p = 0.5 and a half-width of 0.01, a mean share of 0.48 moves the lower end here
        // and one of 0.52 sets the upper.
        if (s.mean + t * s.standardError < p) result.lower = edge;
        if (!upperFound && s.mean - t * s.standardError >= p) {
            result.upper = edge;
            upperFound = true;
        }
    }
    return result;
}

Interval MeanInterval(const Replicates& samples, double confidence) {
    std::vector<long double> low, high, middle;
    for (const auto& tally : samples.tallies) {
        // A value beyond the bins could be anything.
        if (tally.front() != 0 || tally.back() != 0) return {-kInfinity, kInfinity};
        long double lo = 0, hi = 0;
        for (std::size_t slot = 0; slot < tally.size(); ++slot) {
            // The outer slots have an infinite end, and 0 times infinity would turn the sum into
            // NaN.
            if (tally[slot] == 0) continue;
            lo += static_cast<long double>(tally[slot]) * SlotLow(samples.bins, slot);
            hi += static_cast<long double>(tally[slot]) * SlotHigh(samples.bins, slot);
        }
        const std::uint64_t n = Sum(tally);
        low.push_back(lo / n);
        high.push_back(hi / n);
        middle.push_back((lo + hi) / 2 / n);
    }
    const double t = StudentHalfWidth(static_cast<int>(samples.tallies.size()), confidence);
    // Low and high estimates lie half a bin either side of the middle one, so a single spread
    // serves both ends.
    const long double error = t * SpreadOf(middle).standardError;
    return {static_cast<double>(SpreadOf(low).mean - error),
            static_cast<double>(SpreadOf(high).mean + error)};
}

Interval VarianceInterval(const Replicates& samples, double confidence) {
    // Every value lies within half a bin of its bin's middle, so the standard
    // deviation of the values lies within half a bin of that of the middles.
    const auto middleOf = [&](std::size_t slot) {
        return (static_cast<long double>(SlotLow(samples.bins, slot)) +
                SlotHigh(samples.bins, slot)) /
               2;
    };
    std::vector<long double> variances;
    for (const auto& tally : samples.tallies) {
        if (tally.front() != 0 || tally.back() != 0) return {0, kInfinity};  // as for the mean
        const long double n = Sum(tally);
        long double sum = 0, squares = 0;
        for (std::size_t slot = 1; slot <= samples.bins.count; ++slot) {
            sum += tally[slot] * middleOf(slot);
        }
        const long double mean = sum / n;
        for (std::size_t slot = 1; slot <= samples.bins.count; ++slot) {
            const long double d = middleOf(slot) - mean;
            squares += tally[slot] * d * d;
        }
        variances.push_back(squares / n);
    }
    const Spread s = SpreadOf(variances);
    const double t = StudentHalfWidth(static_cast<int>(samples.tallies.size()), confidence);
    const long double half = samples.bins.width / 2;
    // The inner max keeps the root's argument from going negative, the outer one keeps a negative
    // deviation from being squared into a false positive bound. If the t interval of the variance
    // is 4 to 9 and half a bin is 0.5, the deviations 2 and 3 widen to 1.5 and 3.5, giving 2.25 to
    // 12.25.
    const long double low = std::max<long double>(
        0, std::sqrt(std::max<long double>(0, s.mean - t * s.standardError)) - half);
    const long double high = std::sqrt(s.mean + t * s.standardError) + half;
    return {static_cast<double>(low * low), static_cast<double>(high * high)};
}

}  // namespace Distribution
