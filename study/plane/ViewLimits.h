#pragma once

// Which views the plane can sample: every sample inside the noise's domain
// under both versions (so that a change of versions never needs a new check),
// and neighbouring samples apart, at a step no smaller than the spacing of
// doubles there. A typed centre and width are checked against the same
// limits before anything is computed, and a fault names the field and the
// limit it passed.

#include <QString>

#include "PlaneView.h"

namespace Study {

// What the plane is sampled for: its plane, the point it passes through and
// the function.
struct PlaneSubject {
    Plane plane = Plane::XY;
    Point point{0, 0, 0};
    Function function = Function::Noise;
};

bool Sampleable(const PlaneView& view, const PlaneSubject& subject);

// The names of the three bounds fields, as their labels say them.
struct BoundsNames {
    QString across, up, width;
};

// Why the view `shape` (its size in samples) cannot be centred on
// (horizontal, vertical) and `width` wide, in words such as "Width: 1E300 is
// too large here: at most 3.6E19."; empty when it can.
QString BoundsFault(const PlaneView& shape, const PlaneSubject& subject, double horizontal,
                    double vertical, double width, const BoundsNames& names);

}  // namespace Study
