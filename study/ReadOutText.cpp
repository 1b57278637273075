/*
 * Formats the value and gradient lines of a read-out. Both versions are evaluated separately, and
 * an exception from one becomes text in its own place, so the other still shows its result.
 */
#include "ReadOutText.h"

#include <optional>

#include "FaultText.h"
#include "PlaneShow.h"
#include "StudyNumbers.h"

namespace Study {

namespace {

const QString kGap = QStringLiteral("   ");

}  // namespace

// The difference is taken from the doubles, not from the written digits: 0.2477 and 0.5656 give
// about -0.318. Its label is fixed text and has to match the two version constants.
QString VersionsText(double improved, double lattice) {
    return QStringLiteral("%1: %2").arg(kImprovedVersion).arg(SignificantText(improved)) + kGap +
           QStringLiteral("%1: %2").arg(kLatticeVersion).arg(SignificantText(lattice)) + kGap +
           QStringLiteral("2002 − 1985: %1").arg(SignificantText(improved - lattice));
}

QString VersionsText(Function function, const Point& point) {
    // An empty optional marks a version that threw; its reason is then in `faults` at the same
    // index.
    std::optional<double> values[2];
    QString faults[2];
    const std::int32_t versions[2] = {kImprovedVersion, kLatticeVersion};
    for (int v = 0; v < 2; ++v) {
        try {
            values[v] = Evaluate(function, versions[v], point);
        } catch (const std::exception& fault) {
            faults[v] = FaultText(fault);
        }
    }
    // A difference needs both values. If either is lacking, the parts below are joined without
    // one.
    if (values[0] && values[1]) return VersionsText(*values[0], *values[1]);
    QStringList parts;
    for (int v = 0; v < 2; ++v)
        parts << QStringLiteral("%1: %2")
                     .arg(versions[v])
                     .arg(values[v] ? SignificantText(*values[v]) : faults[v]);
    return parts.join(kGap);
}

QString GradientsText(Function function, const Point& point) {
    QStringList lines;
    for (const std::int32_t version : {kImprovedVersion, kLatticeVersion}) {
        QString text;
        // Inside the loop, so a failure fills only this version's line.
        try {
            const NoiseUnit::Gradient g = EvaluateGradient(function, version, point);
            text = QStringLiteral("∇f = %1, |∇f| = %2")
                       .arg(TupleText({SignificantText(g.dx), SignificantText(g.dy),
                                       SignificantText(g.dz)}),
                            SignificantText(SlopeOf(g)));
        } catch (const std::exception& fault) {
            text = FaultText(fault);
        }
        lines << QStringLiteral("%1: %2").arg(version).arg(text);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace Study
