#pragma once

// Where a version's noise stops being the plain repeating noise: the 2002
// noise reads |x|, |y| and |z|, so below 0 on an axis it is the mirror image
// of above; the 1985 noise shifts a coordinate by 4096 before splitting it
// into cell and fraction, and below -4096 the fractions leave [0, 1), so its
// interpolation extrapolates; the octave sum scales a coordinate by up to 16,
// so its finer octaves extrapolate from -256 down. The plane draws the edges
// its view crosses and the Ranges panel names them.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "PlaneView.h"

namespace Study {

// The coordinate below which `version` of `function` behaves otherwise, on
// every axis: 0, -4096 or -256.
double DomainEdge(Function function, std::int32_t version);

// One sentence per version and axis whose edge the view reaches: the view
// crossing it, or lying below it (the plane's third coordinate included).
QStringList DomainNotes(Function function, const std::vector<std::int32_t>& versions, Plane plane,
                        const Point& point, const PlaneView& view);

// What the edge of a version means, for a label beside its line: "mirrored"
// or "extrapolated".
QString DomainEdgeLabel(std::int32_t version);

}  // namespace Study
