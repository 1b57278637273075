#pragma once

// Tick values for the panels' axes: round numbers (1, 2 or 5 times a power
// of ten) on a linear axis, whole powers of ten on a logarithmic one.

#include <QString>
#include <vector>

namespace Study {

// At most about `most` ticks in [low, high], multiples of one round step.
std::vector<double> RoundTicks(double low, double high, int most);

// The powers of ten in [low, high] (both positive).
std::vector<double> DecadeTicks(double low, double high);

// A tick's label: the shortest of a few decimals that shows it, or 1e-5 style.
QString TickLabel(double value);

}  // namespace Study
