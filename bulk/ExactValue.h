/*
 * Maps a parameter on a line to a point in space and evaluates the chosen function there. ExactRow
 * and GradientRow call PointOf for each sample and pass the result to ExactValue or ExactGradient.
 * Both use the same octave constants, so values and gradients belong to the same sum.
 */
#pragma once

// One exact sample of a row: the noise unit's own function, or its gradient,
// at the row's point.

#include <cstdint>

#include "NoiseBulk.h"
#include "NoiseGradient.h"
#include "NoiseUnit.h"

namespace NoiseBulk {

// opnoise(5, 0.5, ...): the octave sum the bulk functions evaluate.
inline constexpr std::int32_t kOctaves = NoiseUnit::kStandardOctaves;
inline constexpr double kPersistence = NoiseUnit::kStandardPersistence;

struct Point {
    double x, y, z;
};

// The line's own coordinate along its axis is ignored: with axis X, y = 1.5 and z = 2, t = 3 gives
// (3, 1.5, 2) whatever line.x holds.
inline Point PointOf(const Line& line, double t) {
    switch (line.axis) {
        case Axis::X:
            return {t, line.y, line.z};
        case Axis::Y:
            return {line.x, t, line.z};
        default:
            return {line.x, line.y, t};
    }
}

// Perlin and pPerlin take no version, so it is ignored for them.
inline double ExactValue(Function function, std::int32_t version, const Point& p) {
    switch (function) {
        case Function::Perlin:
            return NoiseUnit::Perlin(p.x, p.y, p.z);
        case Function::pPerlin:
            return NoiseUnit::pPerlin(p.x, p.y, p.z);
        case Function::Noise:
            return NoiseUnit::noiseOf(version, p.x, p.y, p.z);
        default:
            return NoiseUnit::opnoiseOf(version, kOctaves, kPersistence, p.x, p.y, p.z);
    }
}

// The cases must stay matched to those of ExactValue.
inline NoiseUnit::Gradient ExactGradient(Function function, std::int32_t version, const Point& p) {
    switch (function) {
        case Function::Perlin:
            return NoiseUnit::PerlinGradient(p.x, p.y, p.z);
        case Function::pPerlin:
            return NoiseUnit::pPerlinGradient(p.x, p.y, p.z);
        case Function::Noise:
            return NoiseUnit::noiseGradientOf(version, p.x, p.y, p.z);
        default:
            return NoiseUnit::opnoiseGradientOf(version, kOctaves, kPersistence, p.x, p.y, p.z);
    }
}

}  // namespace NoiseBulk
