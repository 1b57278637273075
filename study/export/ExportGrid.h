#pragma once

// Where the samples of an exported plane lie. Each of the plane's two axes
// covers a half-open interval [low, high) with `count` samples, sample i at
//   low + (high − low) × i / count,
// formed with a 64-bit significand and stored as a double. Row 0 of a file is
// the top, the highest vertical coordinate, as on screen.
//
// A seamless tile is one period of the noise. Both versions repeat every 256
// units along each axis, but not everywhere: the 2002 noise is evaluated at
// |x|, so it is mirrored about 0 and repeats on x ≥ 0 (and apart from that on
// x ≤ 0); the 1985 noise shifts a coordinate by 4096 and truncates toward
// zero, so it repeats on x ≥ −4096, and its octave sum, which scales a
// coordinate by up to 16, on x ≥ −256. The tile therefore covers [0, 256) on
// both axes of the plane, where every one of them repeats; the third
// coordinate is the point's. The sample one past an edge, at 256 exactly,
// takes the value of the first one, at 0, so tiles laid side by side continue
// each other without a seam.

#include "PlaneView.h"

namespace Study {

inline constexpr double kNoisePeriod = 256.0;

struct ExportAxis {
    double low = 0.0;
    double high = 1.0;
    int count = 1;

    // The coordinate of sample i; i may lie outside 0..count−1 (i = count is
    // the sample one past the high edge).
    double At(int i) const;

    friend bool operator==(const ExportAxis&, const ExportAxis&) = default;
};

struct ExportGrid {
    ExportAxis across;  // the plane's horizontal axis, column 0 at `low`
    ExportAxis up;      // its vertical axis; the last row lies at `low`
    bool seamless = false;

    int Width() const { return across.count; }
    int Height() const { return up.count; }
    double Horizontal(int column) const { return across.At(column); }
    double Vertical(int row) const { return up.At(up.count - 1 - row); }
};

// The region a view shows, sampled width × height times: at the view's own
// size, the samples of the view.
ExportGrid GridOfView(const PlaneView& view, int width, int height);

// One period, [0, 256) on both axes, sampled width × height times.
ExportGrid SeamlessGrid(int width, int height);

}  // namespace Study
