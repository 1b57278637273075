#pragma once

// The mean and the variance of the six functions over a period, computed from
// the cell polynomials rather than sampled.

#include <functional>
#include <string>
#include <vector>

#include "DistributionTable.h"

namespace Distribution {

// The rows (mean and variance of each function) with method "exact".
std::vector<TableRow> ExactMomentRows(int threads,
                                      const std::function<void(const std::string&)>& report);

}  // namespace Distribution
