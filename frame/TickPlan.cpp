#include "TickPlan.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Frame {

namespace {

using Column = std::function<std::int64_t(std::int64_t)>;

// The smallest n in [a, b] whose column exceeds c, or nothing when none does
// (columns never decrease with n). It gallops from a, so the cost grows with
// the logarithm of the distance to the answer: one probe when integers are
// sparse, a few dozen when millions share a pixel column. Offsets are unsigned
// so that the whole 64-bit range can be searched without overflow.
std::optional<std::int64_t> FirstBeyond(const Column& column, std::int64_t a, std::int64_t b,
                                        std::int64_t c) {
    const auto at = [a](std::uint64_t offset) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + offset);
    };
    if (column(a) > c) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
    std::uint64_t notBeyond = 0;  // column(at(notBeyond)) <= c
    std::uint64_t step = 1;
    for (;;) {
        const std::uint64_t probe = span - notBeyond > step ? notBeyond + step : span;
        if (column(at(probe)) > c) {
            std::uint64_t low = notBeyond, high = probe;
            while (high - low > 1) {
                const std::uint64_t middle = low + (high - low) / 2;
                (column(at(middle)) > c ? high : low) = middle;
            }
            return at(high);
        }
        if (probe == span) return std::nullopt;
        notBeyond = probe;
        if (step < (std::uint64_t{1} << 62)) step *= 2;
    }
}

// Visits the runs of integers in [first, last] that share one column, from
// the first run whose column is at least lowest up to the last whose column is
// at most highest, with the run's first and last integer.
template <typename Visit>
void ForEachColumnRun(const Column& column, std::int64_t first, std::int64_t last,
                      std::int64_t lowest, std::int64_t highest, Visit visit) {
    std::optional<std::int64_t> start = FirstBeyond(column, first, last, lowest - 1);
    while (start) {
        const std::int64_t runColumn = column(*start);
        if (runColumn > highest) return;
        const std::optional<std::int64_t> next = FirstBeyond(column, *start, last, runColumn);
        visit(*start, next ? *next - 1 : last);
        start = next;
    }
}

// The labels of one run with a common corner that no later label of the run
// covers: the last of each digit class (the others of the class are as wide
// and come before it), kept only when wider than every later one.
void AddUncoveredLabels(std::int64_t first, std::int64_t last, const TickGeometry& geometry,
                        std::vector<std::int64_t>& labels) {
    std::vector<std::int64_t> classEnds;
    for (std::int64_t n = first;;) {
        const std::int64_t end = std::min(last, LastOfDigitClass(n));
        classEnds.push_back(end);
        if (end == last) break;
        n = end + 1;
    }
    std::vector<std::int64_t> kept;
    int widestLater = -1;
    for (auto it = classEnds.rbegin(); it != classEnds.rend(); ++it) {
        const int width = geometry.labelWidth(*it);
        if (width > widestLater) {
            kept.push_back(*it);
            widestLater = width;
        }
    }
    labels.insert(labels.end(), kept.rbegin(), kept.rend());
}

}  // namespace

std::int64_t LastOfDigitClass(std::int64_t n) {
    if (n >= 0) {
        std::int64_t power = 10;
        while (power <= n) {
            if (power > std::numeric_limits<std::int64_t>::max() / 10)
                return std::numeric_limits<std::int64_t>::max();
            power *= 10;
        }
        return power - 1;
    }
    const std::uint64_t magnitude = static_cast<std::uint64_t>(-(n + 1)) + 1;
    std::uint64_t power = 1;
    while (power * 10 <= magnitude) power *= 10;
    return -static_cast<std::int64_t>(power);
}

TickPlan PlanTicks(std::int64_t first, std::int64_t last, const TickGeometry& geometry) {
    TickPlan plan;
    if (last < first) return plan;

    // A tick is a line of the pen's width: it can touch the bitmap from a
    // column a pen's width outside it.
    ForEachColumnRun(geometry.tickColumn, first, last, -geometry.penWidth,
                     geometry.pixelWidth + geometry.penWidth,
                     [&](std::int64_t, std::int64_t runLast) { plan.ticks.push_back(runLast); });

    // A label reaches from its corner to the right by its box's width.
    ForEachColumnRun(geometry.labelColumn, first, last, -geometry.maxLabelWidth,
                     geometry.pixelWidth - 1, [&](std::int64_t runFirst, std::int64_t runLast) {
                         AddUncoveredLabels(runFirst, runLast, geometry, plan.labels);
                     });
    return plan;
}

}  // namespace Frame
