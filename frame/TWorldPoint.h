#pragma once

// A point of the plotted plane: X along a slice of the noise, Y the noise value.
struct TWorldPoint {
    double X = 0.0;
    double Y = 0.0;
    friend bool operator==(const TWorldPoint&, const TWorldPoint&) = default;
};
