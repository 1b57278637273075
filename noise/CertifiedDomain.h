#pragma once

// The region a certified row's domain text names, one half-open interval per
// axis, so that a caller can tell whether a row covers the points it shows.

#include <array>
#include <optional>
#include <string_view>

namespace NoiseUnit {

struct DomainBox {
    // low <= coordinate < high on each axis (x, y, z), infinite where open.
    std::array<double, 3> low, high;

    // Whether every point of the closed box from `from` to `to` lies inside.
    bool Holds(const std::array<double, 3>& from, const std::array<double, 3>& to) const;
};

// The box of "all x,y,z", "x,y,z>=A", "A<=x,y,z<B" or of bounds per axis such
// as "x<-4096,y>=-4096,z>=-4096"; nothing for any other text.
std::optional<DomainBox> ParseCertifiedDomain(std::string_view domain);

}  // namespace NoiseUnit
