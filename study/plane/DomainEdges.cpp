/*
 * Finds the coordinate below which a version's noise behaves differently and words notes for the
 * views that reach it. DomainNotes reduces the view to one span per axis and compares each with
 * the edge from DomainEdge, while Reason supplies the explanation. DomainEdge, Reason and
 * DomainEdgeLabel each tell the versions apart on their own, so a new version or function has to
 * be handled in all that it affects.
 */
#include "DomainEdges.h"

#include <algorithm>

#include "StudyNumbers.h"

namespace Study {

namespace {

constexpr double kLatticeShift = 4096;
constexpr double kFinestOctaveScale = 16;  // 2^(5 - 1), the fifth octave's frequency

QString AxisName(Axis axis) {
    return axis == Axis::X   ? QStringLiteral("x")
           : axis == Axis::Y ? QStringLiteral("y")
                             : QStringLiteral("z");
}

// Why the region below the edge differs, for the version and function.
QString Reason(Function function, std::int32_t version, const QString& axis) {
    // Tested first because the mirror at 0 holds whatever the function is.
    if (version == kImprovedVersion)
        return QStringLiteral("2002 is mirrored about %1 = 0 (the noise reads |%1|)").arg(axis);
    if (function == Function::OctaveNoise)
        return QStringLiteral(
                   "1985 octaves extrapolate below %1 = %2 (the finest octave, × 16, passes %3, "
                   "where the cell fractions leave [0, 1))")
            .arg(axis, ShortestText(-kLatticeShift / kFinestOctaveScale),
                 ShortestText(-kLatticeShift));
    return QStringLiteral("1985 extrapolates below %1 = %2 (the cell fractions leave [0, 1) there)")
        .arg(axis, ShortestText(-kLatticeShift));
}

}  // namespace

double DomainEdge(Function function, std::int32_t version) {
    if (version == kImprovedVersion) return 0.0;
    // For the octaves, -4096 / 16 = -256: there the finest octave's scaled coordinate reaches
    // -4096. Any version but kImprovedVersion gets the 1985 edges.
    return function == Function::OctaveNoise ? -kLatticeShift / kFinestOctaveScale : -kLatticeShift;
}

QString DomainEdgeLabel(std::int32_t version) {
    return version == kImprovedVersion ? QStringLiteral("2002 mirrored")
                                       : QStringLiteral("1985 extrapolated");
}

QStringList DomainNotes(Function function, const std::vector<std::int32_t>& versions, Plane plane,
                        const Point& point, const PlaneView& view) {
    const PlaneAxes axes = AxesOf(plane);
    struct Span {
        Axis axis;
        double low, high;
    };
    // Each row's cell reaches one step above its sample.
    const double right = view.Horizontal(view.width), bottom = view.Vertical(view.height - 1),
                 top = view.Vertical(-1);
    const double normal = Coordinate(point, NormalOf(plane));
    // The ends are sorted, so either direction of an axis works. The plane's fixed coordinate is a
    // span of no length: it can lie below an edge but never cross one.
    const Span spans[] = {{axes.horizontal, std::min(view.left, right), std::max(view.left, right)},
                          {axes.vertical, std::min(bottom, top), std::max(bottom, top)},
                          {NormalOf(plane), normal, normal}};
    QStringList notes;
    for (const std::int32_t version : versions) {
        const double edge = DomainEdge(function, version);
        for (const Span& span : spans) {
            const QString axis = AxisName(span.axis);
            // Both tests are strict, so a span that only touches the edge gives no note. With the
            // edge at -256, a span from -300 to 100 crosses it, -400 to -300 lies below it, and
            // -256 to 0 is silent.
            if (span.low < edge && span.high > edge)
                notes << QStringLiteral("%1: the view crosses %2 = %3.")
                             .arg(Reason(function, version, axis), axis, ShortestText(edge));
            else if (span.high < edge)
                notes << QStringLiteral("%1: the view lies below it.")
                             .arg(Reason(function, version, axis));
        }
    }
    return notes;
}

}  // namespace Study
