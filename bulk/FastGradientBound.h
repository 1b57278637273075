#pragma once

// Whether the fast raw value is close enough to the exact one to decide
// noise()'s clamp on it. The derivation is in FastGradientBound.cpp, beside
// the bound of the fast gradient (NoiseBulk::FastGradientBound).

namespace NoiseBulk {

// True where the fast raw value of the improved (true) or the lattice (false)
// noise lies within 2^-30 of the unrounded one at every covered point, so
// that a fast mapped value 2^-20 inside the window [0, 1] puts the exact one
// beyond the noise unit's clamp margin of 2^-24.
bool FastClampDecidable(bool improved);

}  // namespace NoiseBulk
