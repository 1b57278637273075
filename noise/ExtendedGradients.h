#pragma once

// The gradients before their one rounding, for the functions built on them.

#include <cstdint>

#include "Extended.h"
#include "NoiseGradient.h"

namespace NoiseUnit {

using ExtendedSlope = Formula::Slope<Platform::Extended>;

// The raw generators' cell polynomial at the point: its value (close to the
// stored value, which rounds every step: within 2^-30 even where the
// extrapolated values of negative coordinates are largest) and its slope.
using CellAtPoint = Formula::CellPoint<Platform::Extended>;
CellAtPoint PerlinCell(double x, double y, double z);
CellAtPoint pPerlinCell(double x, double y, double z);

ExtendedSlope noiseSlope(std::int32_t version, double x, double y, double z);

// Each component stored as a double; one beyond the double range overflows.
inline Gradient StoredGradient(const ExtendedSlope& slope) {
    return {Platform::StoreDouble(slope.dx), Platform::StoreDouble(slope.dy),
            Platform::StoreDouble(slope.dz)};
}

}  // namespace NoiseUnit
