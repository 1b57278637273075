// The graph: up to three slices of the noise through the typed point, the
// axes, a tick and a number at every integer, and the two marks of the level
// 0.5.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "Extended.h"
#include "FieldNumbers.h"
#include "NoiseUnit.h"
#include "TFrameForm.h"
#include "TickPlan.h"
#include "WindowDesign.h"

using Platform::Extended;
using Platform::StoreDouble;

namespace {

constexpr double kTickHalfLengthDivisor = 50;  // a tick reaches Top / 50 above and below
constexpr int kTickLabelPoints = 12;
constexpr Extended kTickLabelShift = 0.02L;  // a label starts this far left of its tick
constexpr double kTickLabelY = -0.01;

constexpr double kHalfLevel = 0.5;
constexpr double kHalfLabelY = 0.52;
constexpr Extended kLeftHalfLabelShift = 0.12L;
constexpr Extended kRightHalfLabelShift = 0.26L;
constexpr Extended kHalfMarkLength = 0.08L;

constexpr QColor kXCurveColor = Frame::clRed;
constexpr QColor kYCurveColor = Frame::clGreen;
constexpr QColor kZCurveColor = Frame::clBlue;
constexpr QColor kAxisColor = Frame::clBlack;
constexpr QColor kBackgroundColor = Frame::clWhite;  // a new bitmap's colour

enum class Axis { X, Y, Z };

// The labels' widest character, twenty times over: no 64-bit integer has a
// longer decimal text ("-9223372036854775808").
int WidestLabelWidth(const Platform::Canvas& canvas) {
    int widest = 0;
    for (const char character : std::string_view("-0123456789"))
        widest = std::max(widest, canvas.TextExtent(std::string_view(&character, 1)).width());
    return 20 * widest;
}

}  // namespace

void TFrameForm::DrawGraph() {
    Platform::Canvas& canvas = ImageCanvas();
    // A bitmap just made is white all over: filling it white again changes no
    // pixel and costs a pass over the whole image.
    if (!(bitmapUntouched_ && canvas.BrushColor() == kBackgroundColor))
        canvas.FillRect(TPoint{0, 0}, TPoint{Image1->width(), Image1->height()});
    bitmapUntouched_ = false;

    const double x = Frame::FieldNumber(Edit2->text());
    const double y = Frame::FieldNumber(Edit3->text());
    const double z = Frame::FieldNumber(Edit4->text());

    const struct {
        const QCheckBox* box;
        QColor color;
        Axis axis;
    } curves[] = {{CheckBox1, kXCurveColor, Axis::X},
                  {CheckBox2, kYCurveColor, Axis::Y},
                  {CheckBox3, kZCurveColor, Axis::Z}};
    for (const auto& curve : curves) {
        if (!curve.box->isChecked()) continue;
        canvas.SetPenColor(curve.color);
        const bool octaves = CheckBox4->isChecked();
        DrawCurve([&](double t) {
            const double px = curve.axis == Axis::X ? t : x;
            const double py = curve.axis == Axis::Y ? t : y;
            const double pz = curve.axis == Axis::Z ? t : z;
            return octaves ? NoiseUnit::opnoise(NoiseUnit::kStandardOctaves,
                                                NoiseUnit::kStandardPersistence, px, py, pz)
                           : NoiseUnit::noise(px, py, pz);
        });
    }

    canvas.SetPenColor(kAxisColor);
    WorldMoveTo(FLeft, 0);
    WorldLineTo(FRight, 0);
    WorldMoveTo(0, FTop);
    WorldLineTo(0, FBottom);

    const double halfTick = StoreDouble(static_cast<Extended>(FTop) / kTickHalfLengthDivisor);
    const std::int64_t first = Platform::RoundToInt64(FLeft);
    const std::int64_t last = Platform::RoundToInt64(FRight);
    DrawTicks(first, last, halfTick);

    WorldTextOut("0.5", StoreDouble(FLeft + kLeftHalfLabelShift), kHalfLabelY);
    WorldMoveTo(FLeft, kHalfLevel);
    WorldLineTo(StoreDouble(FLeft + kHalfMarkLength), kHalfLevel);

    WorldTextOut("0.5", StoreDouble(FRight - kRightHalfLabelShift), kHalfLabelY);
    WorldMoveTo(FRight, kHalfLevel);
    WorldLineTo(StoreDouble(FRight - kHalfMarkLength), kHalfLevel);
}

// One sample every FStep from Left while t stays at or below Right, t summed
// step by step and rounded to double. Where that loop ends, every sample is
// drawn. It cannot end in two cases, and stops where nothing more would
// change on the bitmap:
// - t + FStep rounds back to t (a step below half the spacing of doubles near
//   t, or a step of zero): every further pass draws the same zero-length
//   segment again, so it is drawn once.
// - Right below Left and a step that lands at or below Right (an image of one
//   or two pixels): t then moves away from Right for ever, and the curve runs
//   off to the right of the image. It stops once its pen lies further right
//   than a pen of its width reaches into the image.
//
// The count stays bounded by about the image width. A step that moves t moves
// it by at least FStep / 2: the sum is rounded to the nearest double, and
// neighbouring spacings of doubles differ by a factor of two at most. From
// Left to Right, FStepPixels × (Right − Left) / FPixelWidth apart, there are
// thus at most FPixelWidth + 2 samples (twice the count of exact arithmetic),
// and running off to the right moves the pen by a column or more per sample.
void TFrameForm::DrawCurve(const std::function<double(double)>& sample) {
    const double right = FWorldBottomRight.X;
    double t = FWorldTopLeft.X;
    WorldMoveTo(t, sample(t));
    for (;;) {
        const double next = StoreDouble(static_cast<Extended>(t) + FStep);
        if (!Platform::LessOrEqual(next, right)) return;
        WorldLineTo(next, sample(next));
        if (next == t) return;
        if (FStep < 0 && PixelColumn(next) > FPixelWidth + ImageCanvas().PenWidth()) return;
        t = next;
    }
}

double TFrameForm::TickLabelX(std::int64_t n) {
    return StoreDouble(static_cast<Extended>(n) - kTickLabelShift);
}

void TFrameForm::DrawTick(std::int64_t n, double halfTick) {
    WorldMoveTo(static_cast<double>(n), halfTick);
    WorldLineTo(static_cast<double>(n), -halfTick);
}

void TFrameForm::DrawTickLabel(std::int64_t n) {
    WorldTextOut(std::to_string(n), TickLabelX(n), kTickLabelY);
}

// Draws what a tick and a label at every integer from first to last would
// leave on the bitmap, and fails where that would fail, with bounded work.
//
// The first integer is drawn as it comes: its tick and label meet any fault
// of the rows (the same for every integer) or of the left end first. Columns
// grow with n (Left < Right whenever two integers are asked for), so beyond it
// only ticks far to the right can leave the 64-bit range; the first of them is
// found by bisection and fails after everything before it has been drawn.
// Between the two, only what the tick plan keeps is drawn.
void TFrameForm::DrawTicks(std::int64_t first, std::int64_t last, double halfTick) {
    if (last < first) return;
    Platform::Canvas& canvas = ImageCanvas();
    DrawTick(first, halfTick);
    canvas.SetFontSize(kTickLabelPoints);
    canvas.SetFontStyle(Platform::FontStyles{.bold = true});
    DrawTickLabel(first);
    if (last == first) return;

    std::int64_t lastDrawable = last;
    bool failsBeyond = false;
    if (!ColumnFitsInt64(static_cast<double>(last))) {
        std::int64_t fits = first, fails = last;
        while (fails - fits > 1) {
            const std::int64_t middle = fits + (fails - fits) / 2;
            (ColumnFitsInt64(static_cast<double>(middle)) ? fits : fails) = middle;
        }
        lastDrawable = fits;
        failsBeyond = true;
    }

    // Label widths come from the canvas itself, in the font it draws them in,
    // without ending its painting.
    Frame::TickGeometry geometry;
    geometry.tickColumn = [this](std::int64_t n) { return PixelColumn(static_cast<double>(n)); };
    geometry.labelColumn = [this](std::int64_t n) { return PixelColumn(TickLabelX(n)); };
    geometry.labelWidth = [&canvas](std::int64_t n) {
        return canvas.TextExtent(std::to_string(n)).width();
    };
    geometry.pixelWidth = FPixelWidth;
    geometry.penWidth = canvas.PenWidth();
    geometry.maxLabelWidth = WidestLabelWidth(canvas);

    const Frame::TickPlan plan = Frame::PlanTicks(first + 1, lastDrawable, geometry);
    auto tick = plan.ticks.begin();
    auto label = plan.labels.begin();
    while (tick != plan.ticks.end() || label != plan.labels.end()) {
        const std::int64_t n = label == plan.labels.end() ? *tick
                               : tick == plan.ticks.end() ? *label
                                                          : std::min(*tick, *label);
        if (tick != plan.ticks.end() && *tick == n) {
            DrawTick(n, halfTick);
            ++tick;
        }
        if (label != plan.labels.end() && *label == n) {
            DrawTickLabel(n);
            ++label;
        }
    }

    if (failsBeyond) DrawTick(lastDrawable + 1, halfTick);
}
