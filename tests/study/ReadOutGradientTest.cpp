// The read-out gives, under each version's value, the exact gradient there
// (∂/∂x, ∂/∂y, ∂/∂z) and its length |∇f|, with 17 significant digits, on the
// plane and on the curves, for the function the main window draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

#include "CurvePlots.h"
#include "NoiseGradient.h"
#include "PlaneWidget.h"
#include "ReadOutPanel.h"
#include "StudyNumbers.h"
#include "StudyTesting.h"

namespace {

// Whether `readOut` has the line of a version's gradient at (x, y, z): the
// noise unit's components, and their Euclidean norm to within its rounding.
testing::AssertionResult HasGradientLine(const QString& readOut, bool octaves, std::int32_t version,
                                         double x, double y, double z) {
    const NoiseUnit::Gradient g = octaves ? NoiseUnit::opnoiseGradientOf(version, 5, 0.5, x, y, z)
                                          : NoiseUnit::noiseGradientOf(version, x, y, z);
    const QString start =
        QStringLiteral("%1: ∇f = %2, |∇f| = ")
            .arg(version)
            .arg(Study::TupleText({Study::SignificantText(g.dx), Study::SignificantText(g.dy),
                                   Study::SignificantText(g.dz)}));
    const long double norm =
        std::sqrt(static_cast<long double>(g.dx) * g.dx + static_cast<long double>(g.dy) * g.dy +
                  static_cast<long double>(g.dz) * g.dz);
    for (const QString& line : readOut.split(QLatin1Char('\n'))) {
        if (!line.startsWith(start)) continue;
        const double shown = line.mid(start.size()).toDouble();
        if (std::fabs(shown - norm) <= 0x1p-53L * norm) return testing::AssertionSuccess();
        return testing::AssertionFailure() << line.toStdString() << ": |∇f| " << double(norm);
    }
    return testing::AssertionFailure() << "no line " << start.toStdString() << "… in\n"
                                       << readOut.toStdString();
}

class ReadOutGradient : public testing::TestWithParam<bool> {};

TEST_P(ReadOutGradient, GivesBothVersionsGradientsUnderThePointer) {
    const bool octaves = GetParam();
    auto windows = StudyTesting::OpenWindows();
    if (octaves) FrameTesting::Click(windows.form->CheckBox4);
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();

    const QPoint at = plane.PictureRect(0).center() + QPoint(7, -5);
    QTest::mouseMove(&plane, at);
    const std::optional<Study::Point> point = plane.PointUnder(at);
    ASSERT_TRUE(point);
    for (const std::int32_t version : {2002, 1985})
        EXPECT_TRUE(HasGradientLine(window.ReadOut().ReadOut(), octaves, version, point->x,
                                    point->y, point->z));

    const QPointF onCurve = window.Curves().ValueRect(0).center() + QPointF(11, 0);
    QMouseEvent move(QEvent::MouseMove, onCurve, window.Curves().mapToGlobal(onCurve), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window.Curves(), &move);
    const QString curve = window.ReadOut().ReadOut();
    // "x curve at x = t": the x curve keeps the point's y and z.
    const QRegularExpressionMatch t =
        QRegularExpression(QStringLiteral("^x curve at x = (\\S+)\n")).match(curve);
    ASSERT_TRUE(t.hasMatch()) << curve.toStdString();
    const double x = t.captured(1).toDouble();
    for (const std::int32_t version : {2002, 1985})
        EXPECT_TRUE(HasGradientLine(curve, octaves, version, x, 1.53431, 1.53431));
}

INSTANTIATE_TEST_SUITE_P(Functions, ReadOutGradient, testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "OctaveSum" : "Noise");
                         });

}  // namespace
