#pragma once

// The mean and the variance of the six functions over a period, computed from
// the cell polynomials rather than sampled.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "DistributionTable.h"

namespace Distribution {

// The rows (mean and variance of each function) with method "exact". Throws
// Platform::Stopped within a fraction of a second after `stop` is raised.
std::vector<TableRow> ExactMomentRows(int threads,
                                      const std::function<void(const std::string&)>& report,
                                      const std::atomic<bool>* stop = nullptr);

}  // namespace Distribution
