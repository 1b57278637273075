#pragma once

// One row of the plane: the exact colour bin of each sample and the row's
// exact lowest and highest value. Every picture and range the study window
// shows is computed through here.

#include <cstdint>
#include <span>

#include "NoiseFunction.h"

namespace Study {

using NoiseBulk::RowExtremes;

// Writes for each t the colour bin of its exact value (the count of
// boundaries at or below it; boundaries ascending) and returns the row's
// exact extremes, the first met winning at equal values.
RowExtremes PlaneRow(Function function, std::int32_t version, const Line& line,
                     std::span<const double> t, std::span<const double> boundaries,
                     std::span<std::uint16_t> bins);

}  // namespace Study
