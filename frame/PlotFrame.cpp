// The plot frame: the mapping between the world rectangle typed into the
// range fields and the pixels of the image, and drawing at world points.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Extended.h"
#include "FieldNumbers.h"
#include "TFrameForm.h"

using Platform::Divide;
using Platform::Extended;
using Platform::StoreDouble;

namespace {

// The canvas takes 32-bit coordinates and clips any line between them, so a
// pixel far outside the bitmap may stand at the edge of that range instead.
std::int32_t SaturateToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t PixelCoordinate(Extended unrounded, std::int32_t origin) {
    return SaturateToInt32(SaturateToInt32(Platform::RoundToInt64(unrounded)) +
                           static_cast<std::int64_t>(origin));
}

}  // namespace

TWorldPoint TFrameForm::WorldPoint(double X, double Y) const {
    return TWorldPoint{X, Y};
}

// Subtract, multiply by the whole pixel size, divide: all with a 64-bit
// significand and no rounding to double in between.
Extended TFrameForm::UnroundedColumn(double x) const {
    return Divide((static_cast<Extended>(x) - FWorldTopLeft.X) * FPixelWidth, FWorldWidth);
}

Extended TFrameForm::UnroundedRow(double y) const {
    return Divide((static_cast<Extended>(FWorldTopLeft.Y) - y) * FPixelHeight, FWorldHeight);
}

std::int32_t TFrameForm::PixelColumn(double x) const {
    return PixelCoordinate(UnroundedColumn(x), FPixelOrigin.X);
}

bool TFrameForm::ColumnFitsInt64(double x) const {
    const Extended rounded = std::nearbyint(UnroundedColumn(x));
    return rounded >= -Platform::kTwoTo63 && rounded < Platform::kTwoTo63;
}

TPoint TFrameForm::WorldToPixel(TWorldPoint P) const {
    const std::int32_t column = PixelColumn(P.X);
    const std::int32_t row = PixelCoordinate(UnroundedRow(P.Y), FPixelOrigin.Y);
    return TPoint{column, row};
}

TWorldPoint TFrameForm::PixelToWorld(TPoint P) const {
    const Extended columns = static_cast<std::int64_t>(P.X) - FPixelOrigin.X;
    const double x = StoreDouble(Divide(columns * FWorldWidth, FPixelWidth) + FWorldTopLeft.X);
    const Extended rows = static_cast<std::int64_t>(P.Y) - FPixelOrigin.Y;
    const double y = StoreDouble(FWorldTopLeft.Y - Divide(rows * FWorldHeight, FPixelHeight));
    return WorldPoint(x, y);
}

void TFrameForm::WorldMoveTo(double X, double Y) {
    ImageCanvas().MoveTo(WorldToPixel(WorldPoint(X, Y)));
}

void TFrameForm::WorldLineTo(double X, double Y) {
    bitmapUntouched_ = false;
    ImageCanvas().LineTo(WorldToPixel(WorldPoint(X, Y)));
}

void TFrameForm::WorldTextOut(const std::string& S, double X, double Y) {
    bitmapUntouched_ = false;
    ImageCanvas().TextOut(WorldToPixel(WorldPoint(X, Y)), S);
}

// Every field is written as soon as its value is known, so a failing range
// field leaves the ones before it changed; the bitmap is replaced only after
// everything that can fail has succeeded.
void TFrameForm::SetupFrame(std::int32_t PenWidth, const QColor& PenColor,
                            const QColor& BrushColor) {
    FPixelWidth = Image1->width();
    FPixelHeight = Image1->height();

    FPixelOrigin = TPoint{0, 0};
    FPixelCorner = TPoint{FPixelWidth - 1, FPixelHeight - 1};

    FLeft = Frame::FieldNumber(Edit5->text());
    FTop = Frame::FieldNumber(Edit6->text());
    FRight = Frame::FieldNumber(Edit7->text());
    FBottom = Frame::FieldNumber(Edit8->text());

    FWorldWidth = StoreDouble(static_cast<Extended>(FRight) - FLeft);
    FWorldHeight = StoreDouble(static_cast<Extended>(FTop) - FBottom);

    FWorldTopLeft = WorldPoint(FLeft, FTop);
    FWorldBottomRight = WorldPoint(FRight, FBottom);

    FStepPixels = 2;
    FStep = StoreDouble(Divide(static_cast<Extended>(FStepPixels) * FWorldWidth, FPixelWidth));

    Platform::Canvas& canvas = ReplaceBitmap(FPixelWidth, FPixelHeight);
    canvas.SetPenColor(PenColor);
    canvas.SetPenWidth(PenWidth);
    canvas.SetPenMode(Platform::PenMode::Copy);
    canvas.SetPenStyle(Platform::PenStyle::Solid);
    canvas.SetBrushColor(BrushColor);
    canvas.SetBrushStyle(Platform::BrushStyle::Solid);
}

// The canvas of the image's current bitmap, which the world drawing goes to.
Platform::Canvas& TFrameForm::ImageCanvas() {
    return *Image1->CurrentCanvas();
}

// A fresh bitmap of the given size, white all over.
Platform::Canvas& TFrameForm::ReplaceBitmap(int width, int height) {
    bitmapUntouched_ = true;
    return Image1->NewBitmap(width, height);
}
