/*
 * Each Function value selects one evaluator, and the switches in GradientOf and Reference pair the
 * library's gradient with the exact slope for the same version, octaves and persistence.
 * WithinErrorBound then compares the two in rational arithmetic and returns a gtest result that
 * names the first component out of bounds. The version travels as an argument, so nothing here
 * sets NoiseVersion. The lattice cases do depend on process-wide tables and LatticeDimension,
 * which the calling test prepares beforehand.
 */
#pragma once

// Shared by the gradient tests: the six functions a gradient is taken of (the
// raw generators, and noise and opnoise(5, 0.5, ...) under each version),
// their values and gradients from the noise unit, and the exact reference.

#include <gtest/gtest.h>

#include <string>

#include "ExactSlopeReference.h"
#include "NoiseGradient.h"
#include "NoiseUnit.h"

namespace GradientTest {

// Scoped, so that Perlin and pPerlin can also name the NoiseUnit functions called inside the
// switches below.
enum class Function { Perlin, pPerlin, Noise2002, Noise1985, Octaves2002, Octaves1985 };

// The parameter list for ValuesIn: an enumerator left out here gets no test case from it.
inline constexpr Function kFunctions[] = {Function::Perlin,      Function::pPerlin,
                                          Function::Noise2002,   Function::Noise1985,
                                          Function::Octaves2002, Function::Octaves1985};

inline constexpr std::int32_t kImproved = NoiseUnit::kImprovedVersion;
inline constexpr std::int32_t kLattice = NoiseUnit::kLatticeVersion;
inline constexpr std::int32_t kOctaves = NoiseUnit::kStandardOctaves;
inline constexpr double kPersistence = NoiseUnit::kStandardPersistence;

// The result becomes part of a parameterized test's name, so it must stay unique per function and
// hold only letters, digits and underscores.
inline std::string Name(Function f) {
    switch (f) {
        case Function::Perlin:
            return "Perlin";
        case Function::pPerlin:
            return "pPerlin";
        case Function::Noise2002:
            return "noise2002";
        case Function::Noise1985:
            return "noise1985";
        case Function::Octaves2002:
            return "opnoise2002";
        default:
            return "opnoise1985";
    }
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Function.
inline void PrintTo(Function f, std::ostream* out) {
    *out << Name(f);
}

inline double Value(Function f, double x, double y, double z) {
    using namespace NoiseUnit;
    switch (f) {
        case Function::Perlin:
            return Perlin(x, y, z);
        case Function::pPerlin:
            return pPerlin(x, y, z);
        case Function::Noise2002:
            return noiseOf(kImproved, x, y, z);
        case Function::Noise1985:
            return noiseOf(kLattice, x, y, z);
        case Function::Octaves2002:
            return opnoiseOf(kImproved, kOctaves, kPersistence, x, y, z);
        default:
            return opnoiseOf(kLattice, kOctaves, kPersistence, x, y, z);
    }
}

// Must select the same version and octave settings as Reference does for each case, otherwise the
// comparison is between two different functions.
inline NoiseUnit::Gradient GradientOf(Function f, double x, double y, double z) {
    using namespace NoiseUnit;
    switch (f) {
        case Function::Perlin:
            return PerlinGradient(x, y, z);
        case Function::pPerlin:
            return pPerlinGradient(x, y, z);
        case Function::Noise2002:
            return noiseGradientOf(kImproved, x, y, z);
        case Function::Noise1985:
            return noiseGradientOf(kLattice, x, y, z);
        case Function::Octaves2002:
            return opnoiseGradientOf(kImproved, kOctaves, kPersistence, x, y, z);
        default:
            return opnoiseGradientOf(kLattice, kOctaves, kPersistence, x, y, z);
    }
}

// A test may pass this and GradientOf as arguments of one call, whose evaluation order is
// unspecified, so the lattice tables have to be filled before that call.
inline ExactSlope::Slope Reference(Function f, double x, double y, double z) {
    switch (f) {
        case Function::Perlin:
            return ExactSlope::Perlin(x, y, z);
        case Function::pPerlin:
            return ExactSlope::pPerlin(x, y, z);
        case Function::Noise2002:
            return ExactSlope::Noise(kImproved, x, y, z);
        case Function::Noise1985:
            return ExactSlope::Noise(kLattice, x, y, z);
        case Function::Octaves2002:
            return ExactSlope::OctaveNoise(kImproved, kOctaves, kPersistence, x, y, z);
        default:
            return ExactSlope::OctaveNoise(kLattice, kOctaves, kPersistence, x, y, z);
    }
}

// The stated bound: each component within 2^-53 of the exact derivative's
// size plus 2^-56 of its magnitude (the formula on absolute values) plus half
// the smallest subnormal double.
inline ::testing::AssertionResult WithinErrorBound(const NoiseUnit::Gradient& computed,
                                                   const ExactSlope::Slope& exact) {
    // Same order as exact.d, exact.magnitude and the letters of "xyz", which share the index.
    const double components[3] = {computed.dx, computed.dy, computed.dz};
    for (int a = 0; a < 3; ++a) {
        using ExactSlope::Rational;
        // Subtracting as rationals adds no rounding error of its own to the one being measured.
        const Rational error = abs(ExactSlope::Exact(components[a]) - exact.d[a]);
        // For a slope of 1 with magnitude 4 this is 2^-53 + 2^-54. When slope and magnitude are
        // both 0 only 2^-1075 remains, so even the smallest subnormal, 2^-1074, is rejected; an
        // error equal to the bound passes.
        const Rational bound = abs(exact.d[a]) * ExactSlope::PowerOfTwo(-53) +
                               exact.magnitude[a] * ExactSlope::PowerOfTwo(-56) +
                               ExactSlope::PowerOfTwo(-1075);
        // Printed with the wider exponent range, so that a slope below the
        // doubles' shows as itself rather than as 0.
        if (error > bound)
            return ::testing::AssertionFailure()
                   << "component "
                   << "xyz"[a] << ": computed " << components[a] << ", exact "
                   << static_cast<long double>(exact.d[a]) << ", error "
                   << static_cast<long double>(error) << " beyond "
                   << static_cast<long double>(bound);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace GradientTest
