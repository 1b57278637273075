#pragma once

// The 16-bit level of each sample of a row, as a height map stores it: the
// exact value in [0, 1] scaled onto 0..65535 and rounded. Decided on the fast
// evaluation wherever its bound leaves only one level possible, so every level
// equals the exact value's.

#include <cstdint>
#include <span>

#include "NoiseBulk.h"

namespace NoiseBulk {

inline constexpr std::uint16_t kTopHeightLevel = 65535;

// floor(value × 65535 + 1/2), each step with a 64-bit significand (so halves
// round up), clamped to 0..65535; NaN gives 0. Never decreases as the value
// grows, which is what lets the fast bound decide it.
std::uint16_t HeightLevel(double value);

// HeightLevel of each sample's exact value; `levels` must be as long as `t`.
// Faults as the other row functions: at the first sample, in row order, whose
// exact evaluation faults.
void HeightLevelRow(Function, std::int32_t version, const Line&, std::span<const double> t,
                    std::span<std::uint16_t> levels);

}  // namespace NoiseBulk
