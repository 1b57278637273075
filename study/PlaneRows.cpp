/*
 * Evaluates one row through ExactRow, then takes both the bins and the extremes in PlaneRow from
 * those same doubles, so picture and range agree.
 */
#include "PlaneRows.h"

#include <algorithm>
#include <vector>

namespace Study {

// `out` needs room for t.size() values; its own size is not checked.
void ExactRow(Function function, std::int32_t version, const Line& line, std::span<const double> t,
              std::span<double> out) {
    for (std::size_t i = 0; i < t.size(); ++i)
        out[i] = Evaluate(function, version, PointAt(line, t[i]));
}

RowExtremes PlaneRow(Function function, std::int32_t version, const Line& line,
                     std::span<const double> t, std::span<const double> boundaries,
                     std::span<std::uint16_t> bins) {
    std::vector<double> values(t.size());
    ExactRow(function, version, line, t, values);
    RowExtremes extremes{values[0], 0, values[0], 0};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double value = values[i];
        // With boundaries 0.25, 0.5 and 0.75, a value of 0.5 gives bin 2: upper_bound passes over
        // an equal boundary.
        bins[i] = static_cast<std::uint16_t>(
            std::upper_bound(boundaries.begin(), boundaries.end(), value) - boundaries.begin());
        if (value < extremes.low) extremes = {value, i, extremes.high, extremes.highIndex};
        if (value > extremes.high) extremes = {extremes.low, extremes.lowIndex, value, i};
    }
    return extremes;
}

}  // namespace Study
