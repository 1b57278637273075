#pragma once

// The functions the study window shows, evaluated exactly under an explicit
// version, and the lines of space along which it samples them.

#include <cstdint>

#include "NoiseBulk.h"
#include "NoiseGradient.h"
#include "NoiseUnit.h"

namespace Study {

// noise(x, y, z), or the octave sum opnoise(5, 0.5, x, y, z), and the lines
// of points along which rows are sampled: those of the bulk evaluator.
using NoiseBulk::Axis;
using NoiseBulk::Function;
using NoiseBulk::Line;

using NoiseUnit::kImprovedVersion;
using NoiseUnit::kLatticeVersion;

// The version a view sets beside the drawn one: any version other than 2002
// draws the 1985 noise, so the other one is 2002.
constexpr std::int32_t OtherVersion(std::int32_t version) {
    return version == kImprovedVersion ? kLatticeVersion : kImprovedVersion;
}

struct Point {
    double x, y, z;
};

constexpr Point PointAt(const Line& line, double t) {
    return Point{line.axis == Axis::X ? t : line.x, line.axis == Axis::Y ? t : line.y,
                 line.axis == Axis::Z ? t : line.z};
}

// The exact value of Noise or OctaveNoise, as the window draws it; raises the
// noise unit's faults. Safe on any thread once the 1985 tables are filled
// (NoiseBulk::Prepare).
double Evaluate(Function function, std::int32_t version, Point point);

// The exact gradient of the same function there (∂/∂x, ∂/∂y, ∂/∂z); raises
// the faults the value raises.
NoiseUnit::Gradient EvaluateGradient(Function function, std::int32_t version, Point point);

}  // namespace Study
