#pragma once

// The ticks of every axis of the study window: round steps of 1, 2 or 5 × 10^k,
// each tick labelled with its round value written out in decimal (never the
// binary neighbour's digits, so 0.05 and not 0.0499999999999999).

#include <QString>
#include <functional>
#include <vector>

namespace Study {

struct Tick {
    double value;  // the double nearest to the round value
    QString text;  // the round value, in the locale's decimal separator
};

// The ticks in [low, high] at the finest round step that gives at most
// `maxCount` of them (and at least one step apart as doubles). Empty when the
// range is empty or not finite.
std::vector<Tick> RoundTicks(double low, double high, int maxCount);

// The smallest number of the 1, 2, 5 × 10^k series at or above `value` (> 0):
// the end of a symmetric axis that its ticks reach.
double RoundCeiling(double value);

// The ticks for an axis `length` pixels long whose labels need `extent`
// pixels each along the axis (their width on a horizontal axis, their height
// on a vertical one) with `gap` pixels between them: the finest round step
// whose labels do not overlap.
std::vector<Tick> FittingTicks(double low, double high, double length,
                               const std::function<double(const QString&)>& extent, double gap);

}  // namespace Study
