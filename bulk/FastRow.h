#pragma once

// The fast evaluation of a row: plain double, vectorized across the row, each
// value with a bound on its distance from the exact value. A sample outside
// the inputs the bound covers (one that could fault, or whose magnitudes the
// bound does not cover) gets the bound +infinity: only the exact path decides
// it.

#include <cstdint>
#include <span>
#include <string_view>

#include "NoiseBulk.h"

namespace NoiseBulk {

// `value` and `bound` must be as long as `t`.
void FastRow(Function, std::int32_t version, const Line&, std::span<const double> t,
             std::span<double> value, std::span<double> bound);

// The name of the instruction set the fast evaluation runs on.
std::string_view FastInstructionSet();

}  // namespace NoiseBulk
