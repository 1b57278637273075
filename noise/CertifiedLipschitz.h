#pragma once

// The certified Lipschitz constants of the raw generators, of noise() and of
// the octave sum, compiled in from lipschitz.tsv, which the extremes tool's
// extremes-lipschitz writes. On the row's domain the Euclidean norm of the
// gradient the library computes (noiseGradientOf() and its kin) is at most
// `upper` at every double point; at (x, y, z) it is `norm`, at least `lower`.
// Where the function is continuous on the domain (ContinuousOnDomain), it
// moves along any path by at most upper times the path's length, up to the
// evaluation's own rounding of the values.

#include <span>
#include <string_view>

namespace NoiseUnit {

struct CertifiedLipschitz {
    std::string_view function;  // Perlin, pPerlin, noise2002, noise1985, opnoise2002, opnoise1985
    std::string_view domain;    // e.g. x,y,z>=0 or all x,y,z
    double lower;
    double upper;
    double x;
    double y;
    double z;
    double norm;  // the library's gradient norm at (x, y, z), rounded to double
};

std::span<const CertifiedLipschitz> CertifiedLipschitzConstants();

// Whether the row's function is continuous on its domain, so that `upper` is
// a Lipschitz constant of the function, not only a bound of its slope: false
// for the 1985 functions where a coordinate (of some octave) lies below
// -4096, since truncation makes them jump across the faces of the cells there.
bool ContinuousOnDomain(const CertifiedLipschitz& row);

}  // namespace NoiseUnit
