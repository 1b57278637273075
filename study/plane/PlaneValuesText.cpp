/*
 * Writes the samples of a plane request as one tab-separated table, evaluating each version a
 * picture row at a time and then adding a line per sample. The function, versions, difference,
 * plane, point and view of the request are read; its stride, colours, show and light play no part.
 * The work runs to its end in the caller's thread. The result holds either the whole table or,
 * after an exception, only the fault.
 */
#include "PlaneValuesText.h"

#include <QStringList>
#include <vector>

#include "FaultText.h"
#include "NumberText.h"
#include "StudyNumbers.h"

namespace Study {

namespace {

constexpr int kValueDecimals = 17;

// The separator is given outright so that the values keep to the full stop which the first line of
// the text promises.
QString Value(double value) {
    return QString::fromStdString(Platform::FormatFixed(value, kValueDecimals, "."));
}

}  // namespace

PlaneValues PlaneValuesText(const PlaneRequest& request) {
    PlaneValues values;
    const PlaneView& view = request.view;
    const bool octaves = request.function == Function::OctaveNoise;
    const QString function = octaves ? QStringLiteral("opnoise") : QStringLiteral("noise");
    values.text =
        QStringLiteral("# %1 on the %2 plane through (%3, %4, %5); decimal separator: full stop\n")
            .arg(octaves ? QStringLiteral("opnoise(5, 0.5, x, y, z)")
                         : QStringLiteral("noise(x, y, z)"),
                 QLatin1String(PlaneName(request.plane)), PlainShortestText(request.point.x),
                 PlainShortestText(request.point.y), PlainShortestText(request.point.z));
    QStringList header{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    for (const std::int32_t version : request.versions)
        header << QStringLiteral("%1 %2").arg(function).arg(version);
    // A difference needs exactly two versions; with any other number the flag is ignored and no
    // such column is written.
    const bool difference = request.difference && request.versions.size() == 2;
    if (difference)
        header << QStringLiteral("%1 %2 - %3")
                      .arg(function)
                      .arg(request.versions[0])
                      .arg(request.versions[1]);
    values.text += header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    // The horizontal coordinates are the same in every row, so they are formed once; a negative
    // width counts as 0 here.
    std::vector<double> t(static_cast<std::size_t>(std::max(0, view.width)));
    for (std::size_t c = 0; c < t.size(); ++c) t[c] = view.Horizontal(static_cast<double>(c));
    const Axis horizontal = AxesOf(request.plane).horizontal;
    // One buffer per version, overwritten by each row.
    std::vector<std::vector<double>> rows(request.versions.size(), std::vector<double>(t.size()));
    try {
        for (int row = 0; row < view.height; ++row) {
            // The 0.0 only fills the place of the horizontal coordinate: the line runs along that
            // axis and t supplies it for each sample.
            const Point through =
                PointInPlane(request.plane, request.point, 0.0, view.Vertical(row));
            const Line line{through.x, through.y, through.z, horizontal};
            for (std::size_t v = 0; v < request.versions.size(); ++v)
                NoiseBulk::ExactRow(request.function, request.versions[v], line, t, rows[v]);
            for (std::size_t c = 0; c < t.size(); ++c) {
                const Point p = PointAt(line, t[c]);
                QString lineText = PlainShortestText(p.x) + QLatin1Char('\t') +
                                   PlainShortestText(p.y) + QLatin1Char('\t') +
                                   PlainShortestText(p.z);
                for (const auto& versionRow : rows)
                    lineText += QLatin1Char('\t') + Value(versionRow[c]);
                if (difference) lineText += QLatin1Char('\t') + Value(rows[0][c] - rows[1][c]);
                values.text += lineText + QLatin1Char('\n');
                ++values.samples;
            }
        }
    } catch (const std::exception& fault) {
        // Throws away the lines gathered so far, so a fault in a late row leaves no partial table
        // and a count of 0.
        values = PlaneValues{QString(), FaultText(fault), 0};
    }
    return values;
}

}  // namespace Study
