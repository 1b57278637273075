#pragma once

// One row of samples along a line of space: exact values, or exact colour bins
// and the row's lowest and highest value. Every picture and range the study
// window shows is computed through these.

#include <cstddef>
#include <cstdint>
#include <span>

#include "NoiseFunction.h"

namespace Study {

// The exact values at the points of `line` for each t.
void ExactRow(Function function, std::int32_t version, const Line& line, std::span<const double> t,
              std::span<double> out);

// Lowest and highest value of a row; at equal values the first met wins.
struct RowExtremes {
    double low;
    std::size_t lowIndex;
    double high;
    std::size_t highIndex;
};

// Writes for each t the colour bin of its exact value (the count of
// boundaries at or below it; boundaries ascending) and returns the row's
// exact extremes. `t` must not be empty.
RowExtremes PlaneRow(Function function, std::int32_t version, const Line& line,
                     std::span<const double> t, std::span<const double> boundaries,
                     std::span<std::uint16_t> bins);

}  // namespace Study
