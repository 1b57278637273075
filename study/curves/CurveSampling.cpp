/*
 * Turns one axis through the drawn point into evenly spaced t and both versions' values there.
 * SampleAxis gets the span from SpanOf, lays out t, then runs Sample once per version over the
 * same t, so equal indices can be compared. A fault in either version empties both.
 */
#include "CurveSampling.h"

#include <algorithm>

#include "Extended.h"
#include "FaultText.h"
#include "PlaneShow.h"

namespace Study {

namespace {

// The strict comparisons keep the first of equal extremes, so a flat curve has both at index 0.
CurveSamples Sample(Function function, std::int32_t version, const Line& line,
                    const std::vector<double>& t, bool derivatives) {
    CurveSamples samples;
    samples.values.resize(t.size());
    if (derivatives) samples.derivatives.resize(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double value = Evaluate(function, version, PointAt(line, t[i]));
        if (derivatives)
            samples.derivatives[i] =
                Along(EvaluateGradient(function, version, PointAt(line, t[i])), line.axis);
        samples.values[i] = value;
        if (value < samples.values[samples.lowIndex]) samples.lowIndex = i;
        if (value > samples.values[samples.highIndex]) samples.highIndex = i;
    }
    return samples;
}

}  // namespace

double CoordinateOf(const Frame::DrawnView& drawn, Axis axis) {
    return axis == Axis::X ? drawn.x : axis == Axis::Y ? drawn.y : drawn.z;
}

CurveSpan SpanOf(const Frame::DrawnView& drawn, Axis axis) {
    using Platform::Extended;
    const double coordinate = CoordinateOf(drawn, axis);
    const double low = std::min(drawn.left, drawn.right), high = std::max(drawn.left, drawn.right);
    if (coordinate >= low && coordinate <= high) return {drawn.left, drawn.right};
    // Half keeps the frame's direction: with the coordinate 25, a frame from 0 to 10 gives 20 to
    // 30, and one from 10 to 0 gives 30 to 20.
    const Extended half = (Extended{drawn.right} - drawn.left) / 2;
    return {Platform::RoundToDouble(Extended{coordinate} - half),
            Platform::RoundToDouble(Extended{coordinate} + half)};
}

AxisCurves SampleAxis(const Frame::DrawnView& drawn, Axis axis, int columns, bool derivatives) {
    using Platform::Extended;
    AxisCurves curves;
    curves.axis = axis;
    columns = std::max(1, columns);
    const CurveSpan span = SpanOf(drawn, axis);
    // Each t is worked out from i, not by adding steps, so rounding does not build up: 0 to 10 in
    // 4 columns gives 0, 2.5, 5, 7.5, 10.
    const Extended width = Extended{span.to} - span.from;
    for (int i = 0; i <= columns; ++i)
        curves.t.push_back(Platform::RoundToDouble(Extended{span.from} + width * i / columns));
    const Function function = drawn.octaves ? Function::OctaveNoise : Function::Noise;
    const Line line{drawn.x, drawn.y, drawn.z, axis};
    try {
        curves.improved = Sample(function, kImprovedVersion, line, curves.t, derivatives);
        curves.lattice = Sample(function, kLatticeVersion, line, curves.t, derivatives);
    } catch (const std::exception& fault) {
        // Also clears a 2002 curve that succeeded before 1985 failed; t stays.
        curves.improved = curves.lattice = {};
        curves.fault = FaultText(fault);
    }
    return curves;
}

}  // namespace Study
