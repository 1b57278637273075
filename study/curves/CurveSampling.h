#pragma once

// The samples of the study window's curves: for one axis through the drawn
// point, the 2002 and 1985 values at evenly spaced t. The span is the main
// window's frame, or, when the frame does not hold the point's coordinate on
// that axis, a span of the frame's width centred on the coordinate, so the
// point is always on its curves.

#include <QString>
#include <vector>

#include "DrawnView.h"
#include "NoiseFunction.h"

namespace Study {

// The samples of one curve of one version, and where its extremes fall; with
// derivatives asked for, the exact derivative along the curve's axis (the
// gradient's component on it) at each sample too.
struct CurveSamples {
    std::vector<double> values;
    std::vector<double> derivatives;
    std::size_t lowIndex = 0, highIndex = 0;
};

struct AxisCurves {
    Axis axis = Axis::X;
    std::vector<double> t;  // from the span's start to its end, one per pixel column
    CurveSamples improved, lattice;
    QString fault;  // an evaluation failed; nothing else is set
};

struct CurveSpan {
    double from, to;
};

// The span of t the curves of `axis` cover for a draw.
CurveSpan SpanOf(const Frame::DrawnView& drawn, Axis axis);

// The curves of one axis through the drawn point at `columns` + 1 values of t
// over SpanOf(drawn, axis), with their derivatives if asked for.
AxisCurves SampleAxis(const Frame::DrawnView& drawn, Axis axis, int columns,
                      bool derivatives = false);

double CoordinateOf(const Frame::DrawnView& drawn, Axis axis);

}  // namespace Study
