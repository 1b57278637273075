// The plane's colours tell the truth: in the window as it is shown, each
// sampled pixel of each picture has the colour the bar beside it shows at
// that sample's exact value, so that one colour is one value in every
// picture, whichever the versions, the colour range and whether the plane
// shows the value or the slope |∇f|.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QTest>
#include <cmath>

#include "NoiseGradient.h"
#include "PlaneWidget.h"
#include "StudyTesting.h"

namespace {

struct BarCase {
    const char* name;
    int versions;  // the index of the window's "Versions" choice
    int colours;   // of its "Colours" choice
    Study::PlaneShow show = Study::PlaneShow::Value;
};

class PlaneColourBar : public testing::TestWithParam<BarCase> {};

// |∇f| of picture p's function from the noise unit's gradients, of the
// difference for the difference's picture.
double SlopeAt(const Study::PlaneRequest& request, std::size_t p, const Study::Point& at) {
    NoiseUnit::Gradient g = NoiseUnit::noiseGradientOf(request.versions[p], at.x, at.y, at.z);
    if (request.difference) {
        const NoiseUnit::Gradient other =
            NoiseUnit::noiseGradientOf(request.versions[1], at.x, at.y, at.z);
        g = {g.dx - other.dx, g.dy - other.dy, g.dz - other.dz};
    }
    return std::sqrt(g.dx * g.dx + g.dy * g.dy + g.dz * g.dz);
}

// Near the bar's place for a value (a pixel and a half either way, for the
// step the value falls in to be found whatever rounding placed the strip's
// rows), the bar has the pixel's colour.
TEST_P(PlaneColourBar, EachPixelHasTheBarsColourAtItsValue) {
    const BarCase c = GetParam();
    StudyTesting::Windows windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    window.VersionChoice().setCurrentIndex(c.versions);
    window.ColourChoice().setCurrentIndex(c.colours);
    window.ShowChoice().setCurrentIndex(static_cast<int>(c.show));
    // Well clear of the edges at 0, whose dashed lines and labels cover
    // pixels, however tall the picture is.
    ASSERT_EQ(window.Plane().SetCentreAndWidth(5, 5, 3, {"Centre x", "Centre y", "Width"}),
              QString());
    StudyTesting::Idle(window);
    const Study::PlaneWidget& plane = window.Plane();
    const std::shared_ptr<const Study::PlaneResult> shown = plane.Shown();
    ASSERT_TRUE(shown && shown->fault.isEmpty());
    ASSERT_EQ(shown->request.stride, 1);
    const Study::PlaneRequest& request = shown->request;
    const QImage grabbed = const_cast<Study::PlaneWidget&>(plane).grab().toImage();
    ASSERT_EQ(grabbed.devicePixelRatio(), 1.0);

    const QRect bar = plane.BarRect();
    const double low = shown->pictures.front().colourLow;
    const double high = shown->pictures.front().colourHigh;
    ASSERT_LT(low, high);
    const auto barColourNear = [&](double value, QRgb colour) {
        const double y = bar.bottom() + 1 - (value - low) / (high - low) * bar.height();
        for (int row = static_cast<int>(std::floor(y - 1.5)); row <= std::ceil(y + 1.5); ++row)
            if (row >= bar.top() + 1 && row <= bar.bottom() - 1 &&
                grabbed.pixel(bar.center().x(), row) == colour)
                return true;
        return false;
    };

    const Study::PlaneAxes axes = Study::AxesOf(request.plane);
    const double pointColumn =
        (Study::Coordinate(request.point, axes.horizontal) - request.view.left) / request.view.step;
    const double pointRow =
        (request.view.top - Study::Coordinate(request.point, axes.vertical)) / request.view.step;
    for (std::size_t p = 0; p < shown->pictures.size(); ++p) {
        const Study::PlanePicture& picture = shown->pictures[p];
        EXPECT_EQ(picture.colourLow, low);
        EXPECT_EQ(picture.colourHigh, high);
        const QRect r = plane.PictureRect(static_cast<int>(p));
        // Clear of the slice lines through the point and of the marks.
        const auto clear = [&](int column, int row) {
            const auto far = [](double a, double b) { return std::fabs(a - b) > 10; };
            return far(column, pointColumn) && far(row, pointRow) &&
                   (far(column, picture.range.lowColumn) || far(row, picture.range.lowRow)) &&
                   (far(column, picture.range.highColumn) || far(row, picture.range.highRow));
        };
        int checked = 0;
        for (int row = 3; row < request.view.height - 3; row += 23)
            for (int column = 3; column < request.view.width - 3; column += 19) {
                if (!clear(column, row)) continue;
                const Study::Point at = Study::PointInPlane(request.plane, request.point,
                                                            request.view.Horizontal(column),
                                                            request.view.Vertical(row));
                const double value =
                    c.show == Study::PlaneShow::Slope ? SlopeAt(request, p, at)
                    : request.difference
                        ? Study::Evaluate(request.function, request.versions[0], at) -
                              Study::Evaluate(request.function, request.versions[1], at)
                        : Study::Evaluate(request.function, request.versions[p], at);
                const QRgb colour = grabbed.pixel(r.left() + column, r.top() + row);
                ASSERT_TRUE(barColourNear(value, colour))
                    << "picture " << p << " at " << column << ", " << row << ": value " << value
                    << " in " << QColor(colour).name().toStdString();
                ++checked;
            }
        EXPECT_GT(checked, 50);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PlaneColourBar,
    testing::Values(BarCase{"BothFixed", 0, 0}, BarCase{"BothFitted", 0, 1},
                    BarCase{"DifferenceFixed", 3, 0}, BarCase{"DifferenceFitted", 3, 1},
                    BarCase{"SlopeBothFixed", 0, 0, Study::PlaneShow::Slope},
                    BarCase{"SlopeBothFitted", 0, 1, Study::PlaneShow::Slope},
                    BarCase{"SlopeDifferenceFixed", 3, 0, Study::PlaneShow::Slope}),
    [](const auto& info) { return std::string(info.param.name); });

// The lowest and highest of each picture are told apart as on the curves:
// filled for 2002, open for 1985, as the Ranges panel names them.
TEST(PlaneMarks, AreFilledFor2002AndOpenFor1985) {
    StudyTesting::Windows windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    const QString ranges = window.Plane().RangeText();
    EXPECT_TRUE(ranges.contains(QStringLiteral("2002: lowest ▼"))) << ranges.toStdString();
    EXPECT_TRUE(ranges.contains(QStringLiteral("1985: lowest ▽")));
    for (const QString& line : ranges.split(QLatin1Char('\n'))) {
        const bool lattice = line.startsWith(QStringLiteral("1985:"));
        if (lattice || line.startsWith(QStringLiteral("2002:"))) {
            EXPECT_TRUE(
                line.contains(lattice ? QStringLiteral("highest △") : QStringLiteral("highest ▲")))
                << line.toStdString();
        }
    }
}

}  // namespace
