#pragma once

// Which part of a plane the picture shows: the plane's two axes, and the world
// coordinates of its samples. Sample (column, row) lies at
//   horizontal = left + column × step,  vertical = top − row × step,
// each formed with a 64-bit significand and stored as a double, so the samples
// are square in world units, the horizontal coordinate grows to the right and
// the vertical one upward. Each sample stands for the square cell above it and
// to its right, as an exported grid samples its half-open bounds: the picture
// covers [left, left + width × step) across and [top − (height − 1) × step,
// top + step) up, and its centre is the middle of both.

#include <array>
#include <cstdint>

#include "NoiseFunction.h"

namespace Study {

enum class Plane { XY, XZ, YZ };

struct PlaneAxes {
    Axis horizontal, vertical;
};
PlaneAxes AxesOf(Plane plane);
// The axis across the plane, along which the point fixes the plane.
Axis NormalOf(Plane plane);
// "xy", "xz" or "yz".
const char* PlaneName(Plane plane);

struct PlaneView {
    double left = 0.0;  // horizontal coordinate of column 0
    double top = 0.0;   // vertical coordinate of row 0
    double step = 1.0;  // world units from one sample to the next
    int width = 0;      // samples across
    int height = 0;     // samples down

    double Horizontal(double column) const;
    double Vertical(double row) const;
    // The middle of the picture's cells, where CentredAt puts its point.
    double CentreHorizontal() const;
    double CentreVertical() const;

    // The square from `from` to `to` on both axes, centred and as large as
    // fits into width × height samples: the main window's frame.
    static PlaneView Fitted(double from, double to, int width, int height);

    // The picture moved by a drag of (dx, dy) samples: what lay under the
    // mouse stays under it.
    PlaneView Panned(double dx, double dy) const;
    // The picture zoomed by `factor` (above 1: closer) about the sample
    // position (column, row), which keeps its world coordinates.
    PlaneView Zoomed(double factor, double column, double row) const;
    // The same world region over a new number of samples, about its centre,
    // at `scale` times as many samples per world unit.
    PlaneView Resized(int newWidth, int newHeight, double scale = 1.0) const;
    // The same zoom and size with its centre at (horizontal, vertical).
    PlaneView CentredAt(double horizontal, double vertical) const;
    // Whether (horizontal, vertical) lies in the picture (edges included).
    bool Holds(double horizontal, double vertical) const;

    friend bool operator==(const PlaneView&, const PlaneView&) = default;
};

// A point of space in the plane through `point`: the plane's horizontal and
// vertical coordinates replace those of the point.
Point PointInPlane(Plane plane, const Point& point, double horizontal, double vertical);
double Coordinate(const Point& point, Axis axis);

// The smallest box of space holding every sample of the view in the plane
// through `point`: its lowest and highest coordinate on each axis.
struct SampleBox {
    std::array<double, 3> from, to;
};
SampleBox SamplesOf(Plane plane, const Point& point, const PlaneView& view);

}  // namespace Study
