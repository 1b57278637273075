#pragma once

// Values of a row within a small bound of the exact ones, for uses that
// decide nothing on a single value (a spectrum, a mean): the fast
// evaluation, with the exact value only where the fast one has no bound.

#include <cstdint>
#include <span>

#include "NoiseBulk.h"

namespace NoiseBulk {

// `out` must be as long as `t`. Faults as the exact evaluation raises them.
void ApproximateRow(Function, std::int32_t version, const Line&, std::span<const double> t,
                    std::span<double> out);

}  // namespace NoiseBulk
