// The derivative box adds to each curve its derivative along the curve's own
// axis, for both versions, on a right-hand axis: the slope the values
// themselves show (their central differences), and drawn where that axis
// puts it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QTest>
#include <cmath>

#include "CurvePlots.h"
#include "RoundTicks.h"
#include "StudyTesting.h"

namespace {

// Drives the real form and study window with mouse clicks, then holds the curves' stored
// derivatives against two independent witnesses. One is a numerical slope taken from the evaluated
// function; the other is the colour of the pixels in a single grab of the plots. The case's flag
// decides both which box is clicked on the form and which function the slopes are taken from, so
// the two must stay in step.
struct DerivativeCase {
    const char* name;
    bool octaves;
};

class CurveDerivative : public testing::TestWithParam<DerivativeCase> {};

TEST_P(CurveDerivative, IsTheSlopeOfTheValuesAlongEachCurvesAxis) {
    const DerivativeCase c = GetParam();
    StudyTesting::Windows windows = StudyTesting::OpenWindows();
    FrameTesting::Click(windows.form->CheckBox2);  // the y curve
    FrameTesting::Click(windows.form->CheckBox3);  // the z curve
    if (c.octaves) FrameTesting::Click(windows.form->CheckBox4);
    Study::StudyWindow& window = windows.OpenStudy();
    Study::CurvePlots& plots = window.Curves();
    ASSERT_EQ(plots.Curves().size(), 3u);
    // Empty before the click, so the sizes checked below show that the click filled them.
    EXPECT_TRUE(plots.Curves()[0].improved.derivatives.empty());
    QCheckBox& box = window.DerivativeBox();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    ASSERT_TRUE(plots.DerivativeShown());
    QApplication::processEvents();
    const Study::Function function =
        c.octaves ? Study::Function::OctaveNoise : Study::Function::Noise;
    const QImage grabbed = plots.grab().toImage();
    // Plot coordinates index the image directly below, which holds only at one image pixel per
    // widget unit.
    ASSERT_EQ(grabbed.devicePixelRatio(), 1.0);

    for (std::size_t b = 0; b < plots.Curves().size(); ++b) {
        const Study::AxisCurves& curves = plots.Curves()[b];
        const Study::Line line{1.53431, 1.53431, 1.53431, curves.axis};
        ASSERT_EQ(curves.improved.derivatives.size(), curves.t.size());
        ASSERT_EQ(curves.lattice.derivatives.size(), curves.t.size());
        double largest = 0;
        for (const auto* samples : {&curves.improved, &curves.lattice})
            for (const double d : samples->derivatives) largest = std::max(largest, std::fabs(d));
        // Both versions share one right axis, running from -largest to largest after rounding up.
        largest = Study::RoundCeiling(largest);
        const QRect values = plots.ValueRect(static_cast<int>(b));
        int drawn = 0, checked = 0;
        for (std::size_t k = 5; k + 5 < curves.t.size(); k += 37) {
            for (const auto& [version, samples] :
                 {std::pair{Study::kImprovedVersion, &curves.improved},
                  std::pair{Study::kLatticeVersion, &curves.lattice}}) {
                // With this step the rounding error of the difference is around 1e-10, far inside
                // the 1e-5 tolerance.
                const double t = curves.t[k], h = 1e-6;
                const double slope =
                    (Study::Evaluate(function, version, Study::PointAt(line, t + h)) -
                     Study::Evaluate(function, version, Study::PointAt(line, t - h))) /
                    (2 * h);
                EXPECT_NEAR(samples->derivatives[k], slope, 1e-5)
                    << "curve " << b << ", " << version << " at t = " << t;
                ++checked;
                // In the derivatives' colour near the place the right axis gives it.
                const double x =
                    values.left() + static_cast<double>(k) * values.width() / (curves.t.size() - 1);
                // Zero falls at mid-height and larger slopes higher up: with largest 2, a
                // derivative of 1 gives (1 + 2) / 4 = 0.75, a quarter of the height below the top.
                const double y =
                    values.top() + values.height() -
                    (samples->derivatives[k] + largest) / (2 * largest) * values.height();
                // Searching 5 rows by 3 columns allows for rounding and line smoothing.
                bool found = false;
                for (int dy = -2; dy <= 2 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx) {
                        const QColor pixel =
                            grabbed.pixelColor(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
                        // Red and blue must both clearly exceed green, which rules out white, grey
                        // and black.
                        found =
                            pixel.red() > pixel.green() + 30 && pixel.blue() > pixel.green() + 30;
                    }
                drawn += found;
            }
        }
        // Without this, too few samples would let the share below pass on nothing: 0 >= 0 holds.
        EXPECT_GT(checked, 10);
        // Most samples: where another curve crosses, it may cover the derivative.
        EXPECT_GE(drawn, checked * 3 / 4) << "curve " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Functions, CurveDerivative,
                         testing::Values(DerivativeCase{"Noise", false},
                                         DerivativeCase{"OctaveSum", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
