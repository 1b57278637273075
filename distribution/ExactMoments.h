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

// Why rows read back from a file are not such rows; empty when they are: one
// mean and one variance of each function, method "exact", finite ends in
// order, a mean inside the function's range and a variance of at least 0.
std::string ExactRowsFault(const std::vector<TableRow>& rows);

}  // namespace Distribution
