/*
 * Forwards a point to the noise unit, as plain noise or as the octave sum. Value and gradient make
 * the same choice and pass the same octave count and persistence, so that a gradient belongs to
 * the value at its point.
 */
#include "NoiseFunction.h"

#include "NoiseUnit.h"

namespace Study {

double Evaluate(Function function, std::int32_t version, Point point) {
    return function == Function::OctaveNoise
               ? NoiseUnit::opnoiseOf(version, NoiseUnit::kStandardOctaves,
                                      NoiseUnit::kStandardPersistence, point.x, point.y, point.z)
               : NoiseUnit::noiseOf(version, point.x, point.y, point.z);
}

NoiseUnit::Gradient EvaluateGradient(Function function, std::int32_t version, Point point) {
    return function == Function::OctaveNoise
               ? NoiseUnit::opnoiseGradientOf(version, NoiseUnit::kStandardOctaves,
                                              NoiseUnit::kStandardPersistence, point.x, point.y,
                                              point.z)
               : NoiseUnit::noiseGradientOf(version, point.x, point.y, point.z);
}

}  // namespace Study
