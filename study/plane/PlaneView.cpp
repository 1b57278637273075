/*
 * Maps sample positions to world coordinates and derives new views from old ones. Fitting,
 * panning, zooming, resizing and centring return a new PlaneView and leave the one they start from
 * unchanged. Corner sums are carried in Extended and rounded to double once, when stored. Rows
 * count downward while the vertical coordinate grows upward, and a cell reaches one step above its
 * sample; hence the extra step in the formulas for the top and the centre.
 */
#include "PlaneView.h"

#include <algorithm>
#include <cmath>

#include "Extended.h"

namespace Study {

using Platform::Extended;
using Platform::RoundToDouble;

PlaneAxes AxesOf(Plane plane) {
    switch (plane) {
        case Plane::XY:
            return {Axis::X, Axis::Y};
        case Plane::XZ:
            return {Axis::X, Axis::Z};
        case Plane::YZ:
            break;
    }
    return {Axis::Y, Axis::Z};
}

Axis NormalOf(Plane plane) {
    switch (plane) {
        case Plane::XY:
            return Axis::Z;
        case Plane::XZ:
            return Axis::Y;
        case Plane::YZ:
            break;
    }
    return Axis::X;
}

const char* PlaneName(Plane plane) {
    switch (plane) {
        case Plane::XY:
            return "xy";
        case Plane::XZ:
            return "xz";
        case Plane::YZ:
            break;
    }
    return "yz";
}

double PlaneView::Horizontal(double column) const {
    return RoundToDouble(Extended{left} + Extended{column} * step);
}

double PlaneView::Vertical(double row) const {
    return RoundToDouble(Extended{top} - Extended{row} * step);
}

// The shorter side spans the frame exactly and the longer one shows more on both sides. From 0 to
// 10 over 200 × 100 samples, the step is 0.1, left is 5 − 10 = −5 and top is 5 + 5 − 0.1 = 9.9, so
// the picture covers −5 to 15 across and 0 to 10 up.
PlaneView PlaneView::Fitted(double from, double to, int width, int height) {
    PlaneView view;
    view.width = width;
    view.height = height;
    // At least 1, so that a view without size still gets a finite step.
    const int shorter = std::max(1, std::min(width, height));
    const double span = std::fabs(RoundToDouble(Extended{to} - from));
    // A frame of no width (or none a double can hold) shows one unit.
    view.step = std::isfinite(span) && span > 0 ? span / shorter : 1.0 / shorter;
    const Extended centre = (Extended{from} + to) / 2;
    view.left = RoundToDouble(centre - static_cast<Extended>(width) * view.step / 2);
    view.top = RoundToDouble(centre + static_cast<Extended>(height) * view.step / 2 - view.step);
    return view;
}

// The signs differ because columns grow with their coordinate and rows against it: at step 0.5, a
// drag 10 samples right and down lowers left by 5 and raises top by 5.
PlaneView PlaneView::Panned(double dx, double dy) const {
    PlaneView view = *this;
    view.left = RoundToDouble(Extended{left} - Extended{dx} * step);
    view.top = RoundToDouble(Extended{top} + Extended{dy} * step);
    return view;
}

// Solves for the corner that gives (column, row) its old coordinates at the new step. With left 0,
// step 1, column 10 and factor 2, the step becomes 0.5 and left 10 − 5 = 5, so column 10 still
// lies at 10.
PlaneView PlaneView::Zoomed(double factor, double column, double row) const {
    PlaneView view = *this;
    view.step = step / factor;
    view.left = RoundToDouble(Extended{Horizontal(column)} - Extended{column} * view.step);
    view.top = RoundToDouble(Extended{Vertical(row)} + Extended{row} * view.step);
    return view;
}

// The centre comes from the old size and step, the corner from the new ones. From left 0 and 100
// samples of step 1, a width of 200 gives left −50 at scale 1, and left 0 at scale 2, where the
// step is 0.5.
PlaneView PlaneView::Resized(int newWidth, int newHeight, double scale) const {
    PlaneView view;
    view.width = newWidth;
    view.height = newHeight;
    view.step = step / scale;
    const Extended centreX = Extended{left} + static_cast<Extended>(width) * step / 2;
    const Extended centreY = Extended{top} + step - static_cast<Extended>(height) * step / 2;
    view.left = RoundToDouble(centreX - static_cast<Extended>(newWidth) * view.step / 2);
    view.top =
        RoundToDouble(centreY + static_cast<Extended>(newHeight) * view.step / 2 - view.step);
    return view;
}

// With height 4, step 1 and vertical 0, top is 0 + 2 − 1 = 1: the samples lie at 1, 0, −1 and −2
// and their cells cover −2 to 2, with 0 in the middle.
PlaneView PlaneView::CentredAt(double horizontal, double vertical) const {
    PlaneView view = *this;
    view.left = RoundToDouble(Extended{horizontal} - static_cast<Extended>(width) * step / 2);
    view.top = RoundToDouble(Extended{vertical} + static_cast<Extended>(height) * step / 2 - step);
    return view;
}

double PlaneView::CentreHorizontal() const {
    return Horizontal(width / 2.0);
}

double PlaneView::CentreVertical() const {
    return Vertical(height / 2.0 - 1);
}

// Both outer edges count, including the right and upper ones. A NaN fails each comparison, so it
// is never held.
bool PlaneView::Holds(double horizontal, double vertical) const {
    return horizontal >= left && horizontal <= Horizontal(width) && vertical <= Vertical(-1) &&
           vertical >= Vertical(height - 1);
}

double Coordinate(const Point& point, Axis axis) {
    switch (axis) {
        case Axis::X:
            return point.x;
        case Axis::Y:
            return point.y;
        case Axis::Z:
            break;
    }
    return point.z;
}

// The coordinate along the plane's normal stays that of the point.
Point PointInPlane(Plane plane, const Point& point, double horizontal, double vertical) {
    const PlaneAxes axes = AxesOf(plane);
    Point result = point;
    const auto set = [&](Axis axis, double value) {
        (axis == Axis::X ? result.x : axis == Axis::Y ? result.y : result.z) = value;
    };
    set(axes.horizontal, horizontal);
    set(axes.vertical, vertical);
    return result;
}

// On the plane's normal axis both ends are the point's own coordinate. A view without samples
// gives the box of sample (0, 0) alone.
SampleBox SamplesOf(Plane plane, const Point& point, const PlaneView& view) {
    // The coordinates grow to the right and upward, so the corners hold the
    // extremes of both axes.
    const double last = std::max(0, view.width - 1), bottom = std::max(0, view.height - 1);
    const Point low = PointInPlane(plane, point, view.Horizontal(0), view.Vertical(bottom));
    const Point high = PointInPlane(plane, point, view.Horizontal(last), view.Vertical(0));
    return {{low.x, low.y, low.z}, {high.x, high.y, high.z}};
}

}  // namespace Study
