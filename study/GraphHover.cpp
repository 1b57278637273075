/*
 * Builds the tooltip of the main window's graph from the state of the last draw. ColumnT maps an
 * image column to t, and HoverText takes such a t, puts it in place of each drawn curve's own
 * coordinate and evaluates the function there under two versions.
 */
#include "GraphHover.h"

#include <QStringList>

#include "Extended.h"
#include "FieldNumbers.h"
#include "NoiseFunction.h"
#include "StudyNumbers.h"

namespace Study {

namespace {

constexpr int kValueDecimals = 17;

QString Value(double value) {
    return Frame::FixedText(value, kValueDecimals);
}

// The curve's function with t in place of its coordinate, the others as drawn,
// its arguments separated as a tuple's numbers are in the window's locale.
QString CurveFunction(const Frame::DrawnView& drawn, Axis axis) {
    // The curve's own axis shows as t and the other two as numbers: the y curve reads x, t, z.
    const auto coordinate = [&](Axis of, double value) {
        return of == axis ? QStringLiteral("t") : Frame::GeneralText(value);
    };
    QStringList arguments;
    // These two texts stand for the octave count and persistence that Evaluate passes as
    // constants, so a change to those has to be repeated here.
    if (drawn.octaves) arguments << QStringLiteral("5") << ShortestText(0.5);
    arguments << coordinate(Axis::X, drawn.x) << coordinate(Axis::Y, drawn.y)
              << coordinate(Axis::Z, drawn.z);
    return (drawn.octaves ? QStringLiteral("opnoise") : QStringLiteral("noise")) +
           TupleText(arguments);
}

}  // namespace

QString OpeningHint() {
    return QStringLiteral("Double-click the graph or press F2 to open the study window.");
}

// The share of the width is taken before the left edge is added: with left -1, right 1 and a
// pixelWidth of 400, column 100 gives 100 * 2 / 400 - 1 = -0.5. The width is rounded to a double
// before the product, and the sum once more at the end.
double ColumnT(const Frame::DrawnView& drawn, int column) {
    using Platform::Extended;
    const Extended width = Extended{drawn.right} - drawn.left;
    return Platform::StoreDouble(
        Platform::Divide(Extended{static_cast<double>(column)} * Platform::StoreDouble(width),
                         drawn.pixelWidth) +
        drawn.left);
}

QString HoverText(const Frame::DrawnView& drawn, double t) {
    const Function function = drawn.octaves ? Function::OctaveNoise : Function::Noise;
    // Any version but the improved one is labelled as the lattice version, so the number shown
    // names the noise evaluated.
    const std::int32_t drawnVersion =
        drawn.version == kImprovedVersion ? kImprovedVersion : kLatticeVersion;
    const std::int32_t otherVersion = OtherVersion(drawn.version);
    QStringList lines{QStringLiteral("t = ") + Value(t)};
    const Axis axes[] = {Axis::X, Axis::Y, Axis::Z};
    const char* const names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        if (!drawn.curves[i]) continue;
        const Point point = PointAt(Line{drawn.x, drawn.y, drawn.z, axes[i]}, t);
        lines << QStringLiteral("%1 curve, %2:")
                     .arg(QLatin1String(names[i]), CurveFunction(drawn, axes[i]));
        for (const std::int32_t version : {drawnVersion, otherVersion}) {
            QString value;
            // Caught for each value, so that a fault under one version still leaves the other
            // version's line and the remaining curves in the tooltip.
            try {
                value = Value(Evaluate(function, version, point));
            } catch (const std::exception& fault) {
                value = QString::fromUtf8(fault.what());
            }
            lines << QStringLiteral("    %1%2  %3")
                         .arg(version)
                         .arg(version == drawnVersion ? QStringLiteral(" (drawn)")
                                                      : QStringLiteral("        "))
                         .arg(value);
        }
    }
    lines << OpeningHint();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace Study
