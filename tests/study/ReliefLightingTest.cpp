// The relief lights as Lambert's law says: a pixel is as bright as the cosine
// of the angle between the surface's normal and the direction of the light,
// and black where the light falls behind the surface. First on planes whose
// gradient is known, the normal taken as the cross product of the surface's
// two tangents; then in the window as it is shown, against the noise unit's
// own gradients at sampled pixels.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QTest>
#include <array>
#include <cmath>
#include <numbers>

#include "ElidedLabel.h"
#include "NoiseGradient.h"
#include "PlaneShow.h"
#include "PlaneWidget.h"
#include "ReliefLightEditor.h"
#include "StudyTesting.h"

namespace {

using Vector = std::array<double, 3>;

double Dot(const Vector& a, const Vector& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// cos of the angle between the normal of the surface h = e·f (f rising by
// `across` and `up` per unit) and the light, or 0 behind it.
double Lambert(double across, double up, const Study::Light& light) {
    const double e = light.exaggeration;
    const Vector alongAcross{1, 0, e * across}, alongUp{0, 1, e * up};
    const Vector normal{alongAcross[1] * alongUp[2] - alongAcross[2] * alongUp[1],
                        alongAcross[2] * alongUp[0] - alongAcross[0] * alongUp[2],
                        alongAcross[0] * alongUp[1] - alongAcross[1] * alongUp[0]};
    const double degree = std::numbers::pi / 180;
    // The azimuth turns clockwise from the picture's up.
    const Vector towardsLight{std::cos(light.elevation * degree) * std::sin(light.azimuth * degree),
                              std::cos(light.elevation * degree) * std::cos(light.azimuth * degree),
                              std::sin(light.elevation * degree)};
    return std::max(0.0, Dot(normal, towardsLight) / std::sqrt(Dot(normal, normal)));
}

struct KnownPlane {
    const char* name;
    double across, up;  // the plane's gradient
    Study::Light light;
    double brightness;  // as the geometry of the case gives it
};

class ReliefOfKnownPlane : public testing::TestWithParam<KnownPlane> {};

TEST_P(ReliefOfKnownPlane, IsAsBrightAsTheCosineOfTheLightsAngle) {
    const KnownPlane c = GetParam();
    const double brightness = Study::ReliefBrightness(c.across, c.up, c.light);
    EXPECT_NEAR(brightness, c.brightness, 1e-12);
    EXPECT_NEAR(brightness, Lambert(c.across, c.up, c.light), 1e-12);
}

const double kHalfRoot2 = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Cases, ReliefOfKnownPlane,
    testing::Values(
        // Level ground takes the sine of the light's elevation, whatever its azimuth.
        KnownPlane{"LevelUnderLightAt45", 0, 0, {123, 45, 1}, kHalfRoot2},
        KnownPlane{"LevelUnderLightOverhead", 0, 0, {0, 90, 1}, 1},
        KnownPlane{"LevelUnderGrazingLight", 0, 0, {0, 0, 1}, 0},
        // Falling towards the picture's top at 45°, it faces a light from
        // the top at 45° square on; rising, it is edge-on; steeper, in shadow.
        KnownPlane{"FacingTheLight", 0, -1, {0, 45, 1}, 1},
        KnownPlane{"EdgeOnToTheLight", 0, 1, {0, 45, 1}, 0},
        KnownPlane{"TurnedFromTheLight", 0, 2, {0, 45, 1}, 0},
        // The exaggeration multiplies the slope: half the slope twice as high.
        KnownPlane{"HalfTheSlopeTwiceAsHigh", 0, -0.5, {0, 45, 2}, 1},
        // A light from the right (azimuth 90°) lights a slope falling rightwards.
        KnownPlane{"LitFromTheRight", -1, 0, {90, 45, 1}, 1},
        KnownPlane{"LitFromTheLeft", -1, 0, {270, 45, 1}, 0},
        // Overhead light on a tilted plane: cos = 1 / |(−e·a, −e·b, 1)|.
        KnownPlane{"TiltedUnderOverheadLight", 3, 4, {200, 90, 1}, 1 / std::sqrt(26.0)},
        KnownPlane{"Oblique", 0.3, -0.2, {315, 30, 1.5}, Lambert(0.3, -0.2, {315, 30, 1.5})}),
    [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
    const char* name;
    int plane;     // the window's "Plane" choice
    int versions;  // its "Versions" choice
    const char* azimuth;
    const char* elevation;
    const char* exaggeration;
};

class ReliefInWindow : public testing::TestWithParam<WindowCase> {};

// Typed into a box as the user types, taken on Enter.
void Type(QDoubleSpinBox& box, const char* text) {
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, QString::fromLatin1(text));
    QTest::keyClick(&box, Qt::Key_Return);
}

// Each sampled pixel is the grey step of max(0, n·l), n from the noise
// unit's gradients (of the difference, for the difference's relief).
TEST_P(ReliefInWindow, EachPixelIsLitAsLambertsLawSays) {
    const WindowCase c = GetParam();
    StudyTesting::Windows windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    window.PlaneChoice().setCurrentIndex(c.plane);
    window.VersionChoice().setCurrentIndex(c.versions);
    window.ShowChoice().setCurrentIndex(static_cast<int>(Study::PlaneShow::Relief));
    Study::ReliefLightEditor& light = window.ReliefLight();
    ASSERT_TRUE(light.isEnabled());
    Type(light.Azimuth(), c.azimuth);
    Type(light.Elevation(), c.elevation);
    Type(light.Exaggeration(), c.exaggeration);
    // Clear of the edges at 0, whose dashed lines cover pixels.
    ASSERT_EQ(window.Plane().SetCentreAndWidth(5, 5, 3, {"Centre x", "Centre y", "Width"}),
              QString());
    StudyTesting::Idle(window);
    const Study::PlaneWidget& plane = window.Plane();
    const std::shared_ptr<const Study::PlaneResult> shown = plane.Shown();
    ASSERT_TRUE(shown && shown->fault.isEmpty());
    ASSERT_EQ(shown->request.stride, 1);
    const Study::PlaneRequest& request = shown->request;
    const Study::Light lit = request.light;
    EXPECT_EQ(lit.azimuth, QString::fromLatin1(c.azimuth).toDouble());
    EXPECT_EQ(lit.elevation, QString::fromLatin1(c.elevation).toDouble());
    EXPECT_EQ(lit.exaggeration, QString::fromLatin1(c.exaggeration).toDouble());
    EXPECT_TRUE(window.TimingLine().Text().contains(QStringLiteral(" gradients")));
    const QImage grabbed = const_cast<Study::PlaneWidget&>(plane).grab().toImage();

    const Study::PlaneAxes axes = Study::AxesOf(request.plane);
    const double pointColumn =
        (Study::Coordinate(request.point, axes.horizontal) - request.view.left) / request.view.step;
    const double pointRow =
        (request.view.top - Study::Coordinate(request.point, axes.vertical)) / request.view.step;
    const auto gradient = [&](std::int32_t version, const Study::Point& at) {
        return NoiseUnit::noiseGradientOf(version, at.x, at.y, at.z);
    };
    int checked = 0, brightSamples = 0, darkSamples = 0;
    for (std::size_t p = 0; p < shown->pictures.size(); ++p) {
        const QRect r = plane.PictureRect(static_cast<int>(p));
        for (int row = 3; row < request.view.height - 3; row += 17)
            for (int column = 3; column < request.view.width - 3; column += 13) {
                // Clear of the slice lines and the point's mark.
                if (std::fabs(column - pointColumn) < 10 || std::fabs(row - pointRow) < 10)
                    continue;
                const Study::Point at = Study::PointInPlane(request.plane, request.point,
                                                            request.view.Horizontal(column),
                                                            request.view.Vertical(row));
                NoiseUnit::Gradient g = gradient(request.versions[p], at);
                if (request.difference) {
                    const NoiseUnit::Gradient other = gradient(request.versions[1], at);
                    g = {g.dx - other.dx, g.dy - other.dy, g.dz - other.dz};
                }
                const double expected =
                    Lambert(Study::Along(g, axes.horizontal), Study::Along(g, axes.vertical), lit);
                const QColor colour = grabbed.pixelColor(r.left() + column, r.top() + row);
                ASSERT_EQ(colour.red(), colour.green());
                ASSERT_EQ(colour.red(), colour.blue());
                // One grey step of 256 per 1/256 of brightness, white at 1.
                const int step = std::min(255, static_cast<int>(std::floor(expected * 256)));
                ASSERT_LE(std::abs(colour.red() - step), 1)
                    << "picture " << p << " at " << column << ", " << row << ": n·l " << expected;
                ++checked;
                brightSamples += expected > 0.5;
                darkSamples += expected < 0.2;
            }
    }
    EXPECT_GT(checked, 100);
    // The view holds slopes both towards the light and away from it.
    EXPECT_GT(brightSamples, 0);
    EXPECT_GT(darkSamples, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReliefInWindow,
                         testing::Values(WindowCase{"BothVersionsXY", 0, 0, "315", "45", "1"},
                                         WindowCase{"DifferenceXZ", 1, 3, "120", "30", "2.5"},
                                         WindowCase{"Only1985YZ", 2, 2, "10", "60", "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
