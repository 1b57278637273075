#pragma once

// How far a raw noise goes beyond [-1, 1], on average over a period: upper
// bounds of E[(r - 1)+] and E[(-1 - r)+]. The normalized noise clamps
// (r + 1) / 2 to [0, 1], so these bound what the clamp takes away from its
// mean and mean square.
//
// Each cell's Bernstein coefficients bound its polynomial; a cell (or box)
// whose bound stays at or below 1 adds nothing. The others are halved, the
// least halved axis first, and a box still above 1 after `levels` halvings
// adds its volume times (its bound - 1). Everything runs rounding upward, so
// the sums are upper bounds.

#include <atomic>
#include <functional>
#include <string>

#include "CellPolynomial.h"

namespace Distribution {

struct ExcessBounds {
    double above;  // of E[(r - 1)+]
    double below;  // of E[(-1 - r)+]
};

// `xBegin`..`xEnd` restricts the cells along x (a trial on part of the
// period); the bounds are still per unit volume of the whole period. Throws
// Platform::Stopped soon after `stop` is raised.
ExcessBounds ClampExcess(Extremes::Generator generator, int levels, int threads, int xBegin = 0,
                         int xEnd = Extremes::kPeriodCells,
                         const std::atomic<bool>* stop = nullptr);

}  // namespace Distribution
