// Decisions over a row made on the fast values: a sample is evaluated exactly
// only where its bound leaves the decision open, so every outcome is the one
// the exact values give (FastIntervals.h says why).

#include <algorithm>
#include <cassert>
#include <limits>
#include <optional>

#include "ExactValue.h"
#include "FastIntervals.h"
#include "NoiseBulk.h"

namespace NoiseBulk {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The samples of a chunk that may hold its lowest or highest exact value, or
// replace the extremes met before it. The lowest exact value is at most the
// least upper end U of the intervals (and the running lowest), so only a
// sample whose interval reaches down to U can take it; likewise for the
// highest. A run of ever lower fast values thus costs one exact evaluation,
// not one per sample.
class ExtremeCandidates {
  public:
    ExtremeCandidates(std::span<const FastInterval> chunk, const RowExtremes& running)
        : lowest_(running.low), highest_(running.high) {
        for (const FastInterval& sample : chunk) {
            if (sample.open) continue;
            lowest_ = std::min(lowest_, sample.hi);
            highest_ = std::max(highest_, sample.lo);
        }
    }

    bool operator()(const FastInterval& sample) const {
        return sample.open || sample.lo <= lowest_ || sample.hi >= highest_;
    }

  private:
    double lowest_;
    double highest_;
};

// First met wins: only a strictly lower or higher value replaces.
void Meet(RowExtremes& extremes, double exact, std::size_t index) {
    if (exact < extremes.low) {
        extremes.low = exact;
        extremes.lowIndex = index;
    }
    if (exact > extremes.high) {
        extremes.high = exact;
        extremes.highIndex = index;
    }
}

std::uint16_t BinOf(std::span<const double> boundaries, double value) {
    return static_cast<std::uint16_t>(
        std::upper_bound(boundaries.begin(), boundaries.end(), value) - boundaries.begin());
}

// How many boundaries are <= value, looked for first among the few around the
// previous sample's count: neighbouring samples mostly fall in the same or a
// nearby bin.
std::size_t CountNear(std::span<const double> boundaries, double value, std::size_t previous) {
    constexpr std::size_t kReach = 4;
    const std::size_t first = previous > kReach ? previous - kReach : 0;
    const std::size_t last = std::min(boundaries.size(), previous + kReach);
    const bool within = (first == 0 || boundaries[first - 1] <= value) &&
                        (last == boundaries.size() || boundaries[last] > value);
    const auto begin = within ? boundaries.begin() + first : boundaries.begin();
    const auto end = within ? boundaries.begin() + last : boundaries.end();
    return std::upper_bound(begin, end, value) - boundaries.begin();
}

// The bins of a row decided on the fast values where no boundary lies in a
// sample's interval: with k boundaries <= the fast value, the k-th below lo
// and the next above hi, every boundary is <= the exact value exactly when
// it is <= the fast value.
class BinDecider {
  public:
    explicit BinDecider(std::span<const double> boundaries) : boundaries_(boundaries) {
        assert(boundaries.size() <= std::numeric_limits<std::uint16_t>::max());
        assert(std::is_sorted(boundaries.begin(), boundaries.end()));
    }

    std::optional<std::uint16_t> Decided(const FastInterval& sample) {
        if (sample.open) return std::nullopt;
        const std::size_t k = CountNear(boundaries_, sample.value, previous_);
        previous_ = k;
        const bool clearBelow = k == 0 || boundaries_[k - 1] < sample.lo;
        const bool clearAbove = k == boundaries_.size() || boundaries_[k] > sample.hi;
        if (!(clearBelow && clearAbove)) return std::nullopt;
        return static_cast<std::uint16_t>(k);
    }

    std::uint16_t Exact(double value) const { return BinOf(boundaries_, value); }

  private:
    std::span<const double> boundaries_;
    std::size_t previous_ = 0;
};

}  // namespace

RowExtremes ExtremesOfRow(Function function, std::int32_t version, const Line& line,
                          std::span<const double> t) {
    return ExtremesOfRow(function, version, line, t, {kInfinity, 0, -kInfinity, 0});
}

RowExtremes ExtremesOfRow(Function function, std::int32_t version, const Line& line,
                          std::span<const double> t, const RowExtremes& start) {
    RowExtremes extremes = start;
    ForEachFastChunk(
        function, version, line, t, [&](std::size_t begin, std::span<const FastInterval> chunk) {
            const ExtremeCandidates candidate(chunk, extremes);
            for (std::size_t i = 0; i < chunk.size(); ++i) {
                if (!candidate(chunk[i])) continue;
                const std::size_t index = begin + i;
                Meet(extremes, ExactValue(function, version, PointOf(line, t[index])), index);
            }
        });
    return extremes;
}

void BinRow(Function function, std::int32_t version, const Line& line, std::span<const double> t,
            std::span<const double> boundaries, std::span<std::uint16_t> bins) {
    assert(bins.size() == t.size());
    BinDecider decider(boundaries);
    SettleEachSample(
        function, version, line, t,
        [&](const FastInterval& sample) { return decider.Decided(sample); },
        [&](double exact) { return decider.Exact(exact); },
        [&](std::size_t index, std::uint16_t bin) { bins[index] = bin; });
}

RowExtremes BinRowWithExtremes(Function function, std::int32_t version, const Line& line,
                               std::span<const double> t, std::span<const double> boundaries,
                               std::span<std::uint16_t> bins) {
    assert(bins.size() == t.size());
    BinDecider decider(boundaries);
    RowExtremes extremes{kInfinity, 0, -kInfinity, 0};
    ForEachFastChunk(
        function, version, line, t, [&](std::size_t begin, std::span<const FastInterval> chunk) {
            const ExtremeCandidates candidate(chunk, extremes);
            for (std::size_t i = 0; i < chunk.size(); ++i) {
                const std::size_t index = begin + i;
                const auto bin = decider.Decided(chunk[i]);
                if (bin) bins[index] = *bin;
                if (bin && !candidate(chunk[i])) continue;
                const double exact = ExactValue(function, version, PointOf(line, t[index]));
                if (!bin) bins[index] = decider.Exact(exact);
                Meet(extremes, exact, index);
            }
        });
    return extremes;
}

}  // namespace NoiseBulk
