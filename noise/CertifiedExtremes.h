#pragma once

// The certified lowest and highest values of the raw generators and of
// noise(), compiled in from extremes.tsv, which the extremes tool writes. Each
// extreme of the library's function on the row's domain lies in [lower,
// upper]; (x, y, z) is a point where it is reached (or, for an extreme that is
// only approached, next to where it is), and value is the library's own
// result there.

#include <span>
#include <string_view>

namespace NoiseUnit {

struct CertifiedExtreme {
    std::string_view function;  // Perlin, pPerlin, noise2002, noise1985, opnoise2002, ...
    std::string_view extreme;   // max or min
    std::string_view domain;    // e.g. x,y,z>=0 or -256<=x,y,z<4096
    double lower;
    double upper;
    double x;
    double y;
    double z;
    double value;
};

std::span<const CertifiedExtreme> CertifiedExtremes();

}  // namespace NoiseUnit
