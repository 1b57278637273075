#pragma once

// The gradient norm of the octave sum opnoise(5, 0.5) bounded octave by
// octave. Octave k's gradient is noise()'s at its own point, 2^(k-1) times the
// world point, times 2^(k-1) a_k over the amplitude sum. Where the 1985 shift
// rounds, each octave's point moves on its own, so the octaves are not bound
// together: the norm is at most the weighted sum of the octaves' own bounds,
// each the largest over the octants that octave can reach on the domain.

#include <vector>

#include "CellPolynomial.h"

namespace Extremes {

inline constexpr int kWindowOctaves = 5;
inline constexpr double kWindowPersistence = 0.5;

// The octants octave k (from 1) of the 1985 sum reaches on coordinates at or
// above `lowest`: an axis extrapolates where 2^(k-1) x + 4096 < 0.
std::vector<Octant> ReachableOctants(int octave, double lowest);

// sum of 2^(k-1) a_k bound_k over sum of a_k, widened for the sum's own
// rounding (within 2^-50 of the value: every component is a sum of the
// octaves' terms carried with a 64-bit significand, its error at most 2^-50
// of the sum of the terms' magnitudes, itself at most this bound). Run under
// UpwardRounding.
double DecoupledOctaveBound(const std::vector<double>& octaveBounds);

}  // namespace Extremes
