#pragma once

#include <cstdint>

// A pixel of a bitmap: (0, 0) is the top-left pixel, X grows to the right and
// Y downward.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};
