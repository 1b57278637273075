// The curve on frames where rounding decides how far the sampled t gets: the
// picture holds every sample of the sampling loop, however many it takes, and
// frames on which that loop would never end draw what it would, at once.
#include <gtest/gtest.h>

#include "CaseNames.h"
#include "Extended.h"
#include "FrameTesting.h"
#include "NoiseUnit.h"
#include "WindowDesign.h"

using Frame::clBlack;
using Frame::clRed;
using Frame::clWhite;
using FrameTesting::Click;
using FrameTesting::OpenWindow;
using FrameTesting::Picture;
using FrameTesting::Type;
using TestSupport::RecordingBoxes;

namespace {

constexpr double kTyped = 1.53431;  // y and z of the x curve, as the form has them

// A band of noise values that keeps the horizontal axis, the ticks, the marks
// and every label (white boxes that hide the curve) outside the image.
constexpr const char* kTop = "0.45";
constexpr const char* kBottom = "0.05";

// The x curve as the sampling loop draws it, written out plainly on the
// window's own frame: a sample every FStep from Left while t stays at or
// below Right, t summed and rounded to double. A loop that never ends is cut
// after far more samples than reach the image.
QImage CurveAlone(TFrameForm& form) {
    constexpr int kGuard = 20'000;
    form.SetupFrame(2, clBlack, clWhite);
    Platform::Canvas& canvas = *form.Image1->CurrentCanvas();
    canvas.FillRect({0, 0}, {form.Image1->width(), form.Image1->height()});
    canvas.SetPenColor(clRed);
    const auto sample = [](double t) { return NoiseUnit::noise(t, kTyped, kTyped); };
    const auto step = [&form](double t) {
        return static_cast<double>(static_cast<long double>(t) + form.FStep);
    };
    double t = form.FWorldTopLeft.X;
    form.WorldMoveTo(t, sample(t));
    t = step(t);
    for (int samples = 1; samples < kGuard && t <= form.FWorldBottomRight.X; ++samples) {
        form.WorldLineTo(t, sample(t));
        t = step(t);
    }
    canvas.Flush();
    return Picture(form);
}

struct SampledFrame {
    const char* name;
    int clientWidth;  // the image is two pixels narrower
    const char* left;
    const char* right;
};

class CurveSampling : public testing::TestWithParam<SampledFrame> {};

TEST_P(CurveSampling, DrawsEverySampleOfTheLoop) {
    const SampledFrame& frame = GetParam();
    const auto form = OpenWindow();
    RecordingBoxes boxes;
    form->resize(frame.clientWidth, form->height());
    Type(form->Edit5, QString::fromLatin1(frame.left));
    Type(form->Edit6, QString::fromLatin1(kTop));
    Type(form->Edit7, QString::fromLatin1(frame.right));
    Type(form->Edit8, QString::fromLatin1(kBottom));
    Click(form->CheckBox1);
    const QImage withoutCurve = Picture(*form);
    Click(form->CheckBox1);
    const QImage drawn = Picture(*form);
    ASSERT_EQ(boxes.errors, QStringList());

    // Where the vertical axis does not lie over the curve, the pictures agree
    // pixel by pixel.
    const QImage curve = CurveAlone(*form);
    int redPixels = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (withoutCurve.pixelColor(x, y) != clWhite) continue;
            ASSERT_EQ(drawn.pixelColor(x, y), curve.pixelColor(x, y)) << x << ", " << y;
            redPixels += curve.pixelColor(x, y) == clRed;
        }
    }
    EXPECT_GT(redPixels, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, CurveSampling,
    testing::Values(
        // Steps of 1.4 that round to 1: 470 samples reach Right, where exact
        // arithmetic would need 336.
        SampledFrame{"StepsRoundedDown", 672, "4503599627370496", "4503599627370965"},
        SampledFrame{"StepsRoundedDownBelowZero", 672, "-4503599627370965", "-4503599627370496"},
        // Steps of 1 below 2^53 and of 2 above it.
        SampledFrame{"SpacingDoublesOnTheWay", 672, "9007199254740592", "9007199254741042"},
        SampledFrame{"DefaultFrame", 672, "-0.05", "5.05"},
        // Loops that never end: t stands still on its first value, or runs
        // off the image to the right.
        SampledFrame{"StepBelowHalfTheSpacing", 672, "1e17", "1.0000000000000064e17"},
        SampledFrame{"MirroredOnePixel", 3, "2", "1"},
        SampledFrame{"MirroredTwoPixels", 4, "2", "1"},
        SampledFrame{"MirroredThreePixelsLandingOnRight", 5, "2", "1.9999999999999998"}),
    CaseNames::ByName());

}  // namespace
