#pragma once

// The noise unit: two raw 3-D gradient noise generators (the improved noise of
// 2002 and the lattice noise of 1985), the normalized front that maps either
// onto [0, 1], and the octave sum. Standard C++ only.
//
// Faults are exceptions derived from Platform::Fault (FloatFault.h) whose
// what() is the message the user sees. An evaluation raises
// Platform::InvalidOperation for a coordinate with no 64-bit integer part or a
// NaN compared, and opnoise() Platform::FloatOverflow for a coordinate that its
// octave scaling takes beyond the double range (possible only for one that the
// 1-D or 2-D lattice noise ignores).

#include <cstdint>

#include "FloatFault.h"

namespace NoiseUnit {

// The two values NoiseVersion takes: exactly kImprovedVersion selects the
// improved noise; the window writes kLatticeVersion to select the 1985 one.
inline constexpr std::int32_t kImprovedVersion = 2002;
inline constexpr std::int32_t kLatticeVersion = 1985;

// The octave sum that every caller of opnoise() asks for: five octaves, each
// of half the amplitude of the one before.
inline constexpr std::int32_t kStandardOctaves = 5;
inline constexpr double kStandardPersistence = 0.5;

// Selects the generator of noise() and opnoise(): exactly kImprovedVersion is
// the improved noise, any other value the 1985 lattice noise. Starts at
// kImprovedVersion.
extern std::int32_t NoiseVersion;

// The window of the mapped range [0, 1] that noise() stretches onto [0, 1].
// noise() repairs them to 0 <= low < high <= 1 at every call and keeps the
// repaired values.
extern double NoiseRangeLow;
extern double NoiseRangeHigh;

// 2 selects the 2-D lattice noise, 3 the 3-D one, any other value the 1-D one.
extern std::int32_t LatticeDimension;

// Raw improved noise; any sign of coordinate (truncation, not floor, splits a
// coordinate into cell and fraction).
double Perlin(double x, double y, double z);

// Raw 1985 lattice noise; fills its tables on the first call.
double pPerlin(double x, double y, double z);

// Normalized noise in [0, 1].
double noise(double x, double y, double z);

// Weighted mean of noise() over octaves of doubling frequency, in [0, 1].
double opnoise(std::int32_t octaves, double persistence, double x, double y, double z);

// noise() and opnoise() under the given version instead of NoiseVersion, with
// the same results and faults. They let a view show both versions at once
// without switching the process-wide selector. Safe on any thread while the
// normalization window holds valid bounds, once a first pPerlin() call has
// filled the 1985 tables.
double noiseOf(std::int32_t version, double x, double y, double z);
double opnoiseOf(std::int32_t version, std::int32_t octaves, double persistence, double x, double y,
                 double z);

}  // namespace NoiseUnit
