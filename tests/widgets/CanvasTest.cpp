/*
 * Draws on bitmaps from MakeBitmap through a Canvas, then reads the pixels back with PixelProbe
 * and compares them with the expected areas. The tables give geometry in logical pixels, and
 * ToDevice scales it by the density the image carries. A test sets pen, brush and font first,
 * draws, and then calls Flush, or lets the Canvas go out of scope, before it looks at the image.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <ostream>

#include "Bitmap.h"
#include "Canvas.h"
#include "CaseNames.h"
#include "PixelProbe.h"

using PixelProbe::ChangedArea;
using PixelProbe::CountOf;
using PixelProbe::ToDevice;
using Platform::Canvas;
using Platform::MakeBitmap;

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
const QColor kGrey(128, 128, 128);

TEST(BitmapTest, HoldsDevicePixelsAtItsDensityAndStartsWhite) {
    const QImage image = MakeBitmap(50, 30, 2.0);
    EXPECT_EQ(image.size(), QSize(100, 60));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_TRUE(ChangedArea(image, Qt::white).isNull());
}

TEST(CanvasTest, NewCanvasHasTheClassicDefaults) {
    QImage image = MakeBitmap(kWidth, kHeight, 1.0);
    Canvas canvas(image);
    EXPECT_EQ(canvas.PenColor(), QColor(Qt::black));
    EXPECT_EQ(canvas.PenWidth(), 1);
    EXPECT_EQ(canvas.BrushColor(), QColor(Qt::white));
    EXPECT_EQ(canvas.FontSize(), 9);
    EXPECT_EQ(canvas.FontStyle(), Platform::FontStyles{});
    EXPECT_EQ(canvas.Font().pixelSize(), 12);
    EXPECT_FALSE(canvas.Font().bold());
    EXPECT_EQ(canvas.Font().families(), QStringList({"ＭＳ Ｐゴシック", "IPAPGothic"}));
    EXPECT_EQ(canvas.PenPos(), (TPoint{0, 0}));
}

TEST(CanvasTest, FontSizeIsPointsAtNinetySixPixelsPerInch) {
    QImage image = MakeBitmap(kWidth, kHeight, 1.0);
    Canvas canvas(image);
    // A point is 1/72 inch, so pixels are points * 96 / 72, rounded: 8 gives 10.67 and so 11, 9
    // gives 12 and 12 gives 16.
    for (const auto& [points, pixels] : {std::pair{8, 11}, {9, 12}, {12, 16}}) {
        canvas.SetFontSize(points);
        EXPECT_EQ(canvas.Font().pixelSize(), pixels) << points << " points";
    }
    // The style change must keep the size left by the last round of the loop, 12 points or 16
    // pixels.
    canvas.SetFontStyle({.bold = true});
    EXPECT_TRUE(canvas.Font().bold());
    EXPECT_EQ(canvas.Font().pixelSize(), 16);
}

struct LineCase {
    const char* name;
    qreal ratio;
    int penWidth;
    TPoint from;
    TPoint to;
    QRect covered;  // logical pixels; empty when nothing is visible
};

// Google Test finds this by argument-dependent lookup and prints the name in a failure instead of
// the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class LineTest : public testing::TestWithParam<LineCase> {};

// A line is a solid rectangle of pixels here, so its whole footprint is known:
// the changed pixels must be exactly the expected ones, all in the pen colour.
TEST_P(LineTest, CoversExactlyItsPixels) {
    const LineCase& c = GetParam();
    QImage image = MakeBitmap(kWidth, kHeight, c.ratio);
    Canvas canvas(image);
    canvas.SetPenWidth(c.penWidth);
    canvas.MoveTo(c.from);
    canvas.LineTo(c.to);
    canvas.Flush();

    EXPECT_EQ(canvas.PenPos(), c.to);
    // A null covered stays null when scaled, so it equals what ChangedArea returns for an
    // untouched bitmap.
    const QRect expected = ToDevice(image, c.covered);
    EXPECT_EQ(ChangedArea(image, Qt::white), expected);
    // The bounding box alone would accept gaps or a wrong colour inside it; the count rules both
    // out.
    EXPECT_EQ(CountOf(image, expected, Qt::black), expected.width() * expected.height());
}

// Fits a 32-bit int, but the distance from -kFar to kFar is 4,000,000,000 and does not, so a
// length computed in int would overflow.
constexpr int kFar = 2'000'000'000;

// TwoPixelHorizontal runs from x 5 to 12 and covers columns 4 to 12, 9 wide, in rows 9 and 10; at
// one pixel the columns are 5 to 11, 7 wide. The bounding box of HugeMissingTheBitmap overlaps the
// bitmap, yet at x 0 the line is almost 2,000,000,000 pixels below it, so the box alone cannot
// tell that it misses.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    testing::Values(
        // Two pixels wide: rows y−1 and y, reaching one pixel beyond both ends.
        LineCase{"TwoPixelHorizontal", 1.0, 2, {5, 10}, {12, 10}, QRect(4, 9, 9, 2)},
        LineCase{"TwoPixelVertical", 1.0, 2, {15, 3}, {15, 6}, QRect(14, 2, 2, 5)},
        LineCase{"TwoPixelHorizontalAtDoubleDensity", 2.0, 2, {5, 10}, {12, 10}, QRect(4, 9, 9, 2)},
        // One pixel wide: the last pixel is left out, at any density.
        LineCase{"OnePixelHorizontal", 1.0, 1, {5, 10}, {12, 10}, QRect(5, 10, 7, 1)},
        LineCase{
            "OnePixelHorizontalAtDoubleDensity", 2.0, 1, {5, 10}, {12, 10}, QRect(5, 10, 7, 1)},
        LineCase{"OnePixelVerticalAtDoubleDensity", 2.0, 1, {15, 3}, {15, 6}, QRect(15, 3, 1, 3)},
        // Huge coordinates draw exactly their visible part.
        LineCase{"HugeHorizontal", 1.0, 2, {-kFar, 10}, {kFar, 10}, QRect(0, 9, kWidth, 2)},
        LineCase{"HugeVerticalAtDoubleDensity",
                 2.0,
                 2,
                 {15, kFar},
                 {15, -kFar},
                 QRect(14, 0, 2, kHeight)},
        LineCase{"HugeMissingTheBitmap", 1.0, 2, {5, kFar}, {-kFar, 7}, QRect()},
        LineCase{"WhollyLeftOfTheBitmap", 1.0, 2, {-50, 5}, {-10, 25}, QRect()}),
    CaseNames::ByName());

// A slanted line with far endpoints must look like the same line drawn from
// endpoints close to the bitmap.
TEST(LineTest, HugeSlantedLineMatchesItsNearbyPart) {
    QImage far = MakeBitmap(kWidth, kHeight, 1.0);
    QImage near = MakeBitmap(kWidth, kHeight, 1.0);
    {
        // No Flush here: the scope ends the Canvas, and the drawing must be in the image by then.
        Canvas canvas(far);
        canvas.SetPenWidth(2);
        canvas.MoveTo({-kFar, -kFar / 2});
        canvas.LineTo({kFar, kFar / 2});
    }
    {
        Canvas canvas(near);
        canvas.SetPenWidth(2);
        // Both pairs of endpoints lie on y = x / 2, and these are just outside the 40 by 30
        // bitmap, so the line's ends are not visible in either image.
        canvas.MoveTo({-2, -1});
        canvas.LineTo({42, 21});
    }
    // Without this, two blank bitmaps would also compare equal.
    EXPECT_FALSE(ChangedArea(far, Qt::white).isNull());
    EXPECT_EQ(far, near);
}

struct FillCase {
    const char* name;
    qreal ratio;
    TPoint topLeft;
    TPoint bottomRight;
    QRect filled;  // logical pixels
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class FillRectTest : public testing::TestWithParam<FillCase> {};

// The second corner is exclusive: {2, 3} to {6, 8} covers columns 2 to 5 and rows 3 to 7, a 4 by 5
// rectangle. Reversed corners are not swapped, so they fill nothing.
TEST_P(FillRectTest, FillsUpToTheExclusiveEdges) {
    const FillCase& c = GetParam();
    QImage image = MakeBitmap(kWidth, kHeight, c.ratio);
    Canvas canvas(image);
    canvas.SetBrushColor(Qt::blue);
    canvas.FillRect(c.topLeft, c.bottomRight);
    canvas.Flush();

    const QRect expected = ToDevice(image, c.filled);
    EXPECT_EQ(ChangedArea(image, Qt::white), expected);
    EXPECT_EQ(CountOf(image, expected, Qt::blue), expected.width() * expected.height());
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, FillRectTest,
    testing::Values(
        FillCase{"Inside", 1.0, {2, 3}, {6, 8}, QRect(2, 3, 4, 5)},
        FillCase{"InsideAtDoubleDensity", 2.0, {2, 3}, {6, 8}, QRect(2, 3, 4, 5)},
        FillCase{"HugeCoversAll", 1.0, {-kFar, -kFar}, {kFar, kFar}, QRect(0, 0, kWidth, kHeight)},
        FillCase{"ReversedIsEmpty", 1.0, {6, 8}, {2, 3}, QRect()}),
    CaseNames::ByName());

TEST(FillRectTest, ClearBrushFillsNothing) {
    QImage image = MakeBitmap(kWidth, kHeight, 1.0);
    Canvas canvas(image);
    // Blue, because a fill with the default white brush could not be seen on the white bitmap.
    canvas.SetBrushColor(Qt::blue);
    canvas.SetBrushStyle(Platform::BrushStyle::Clear);
    canvas.FillRect({0, 0}, {kWidth, kHeight});
    canvas.Flush();
    EXPECT_TRUE(ChangedArea(image, Qt::white).isNull());
}

struct TextCase {
    const char* name;
    qreal ratio;
    const char* text;
    Platform::FontStyles styles;
    TPoint at;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class TextOutTest : public testing::TestWithParam<TextCase> {
  protected:
    static constexpr int kTextWidth = 120;
    static constexpr int kTextHeight = 40;

    // Draws the case's text on a grey bitmap with the given brush and returns
    // the bitmap and the text's box in logical pixels.
    std::pair<QImage, QRect> Draw(Platform::BrushStyle brush) {
        const TextCase& c = GetParam();
        QImage image = MakeBitmap(kTextWidth, kTextHeight, c.ratio);
        Canvas canvas(image);
        canvas.SetBrushColor(kGrey);
        // The grey differs from the white of the box, so filled and untouched pixels can be told
        // apart.
        canvas.FillRect({0, 0}, {kTextWidth, kTextHeight});
        canvas.SetBrushColor(Qt::white);
        canvas.SetBrushStyle(brush);
        canvas.SetFontSize(12);
        canvas.SetFontStyle(c.styles);
        canvas.TextOut(c.at, c.text);
        canvas.Flush();
        // The box is measured separately with the canvas's font on the same image, and TextExtent
        // must agree with it. EXPECT only records a failure, so the caller still gets its pair.
        const QFontMetrics metrics(canvas.Font(), &image);
        const QRect box(c.at.X, c.at.Y, metrics.horizontalAdvance(QString::fromUtf8(c.text)),
                        metrics.height());
        EXPECT_EQ(canvas.TextExtent(c.text), box.size());
        return {image, box};
    }
};

TEST_P(TextOutTest, SolidBrushFillsTheBoxAndTouchesNothingOutside) {
    const auto [image, box] = Draw(Platform::BrushStyle::Solid);
    // PartlyOutside starts 10 pixels from the right and bottom edges of the 120 by 40 bitmap, so
    // only the part of its box within the image can be checked.
    const QRect visible = ToDevice(image, box) & image.rect();
    EXPECT_EQ(ChangedArea(image, kGrey), visible);
    EXPECT_EQ(CountOf(image, visible, kGrey), 0);
    // Glyphs were drawn over the box colour.
    EXPECT_LT(CountOf(image, visible, Qt::white), visible.width() * visible.height());
}

TEST_P(TextOutTest, ClearBrushDrawsOnlyGlyphsInsideTheBox) {
    const auto [image, box] = Draw(Platform::BrushStyle::Clear);
    const QRect changed = ChangedArea(image, kGrey);
    EXPECT_FALSE(changed.isNull());
    EXPECT_TRUE(ToDevice(image, box).contains(changed));
    EXPECT_EQ(CountOf(image, changed, Qt::white), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextOutTest,
    testing::Values(TextCase{"Digits", 1.0, "123", {}, {10, 5}},
                    TextCase{"DigitsAtDoubleDensity", 2.0, "123", {}, {10, 5}},
                    // Glyphs that reach beyond their advance are cut at the box.
                    TextCase{"ItalicOverhang", 1.0, "fff", {.bold = true, .italic = true}, {10, 5}},
                    TextCase{"LeftBearing", 1.0, "jj", {.bold = true}, {10, 5}},
                    TextCase{"Japanese", 1.0, "描画", {}, {10, 5}},
                    TextCase{"PartlyOutside", 1.0, "-10", {.bold = true}, {110, 30}}),
    CaseNames::ByName());

TEST(CanvasTest, EmptyBitmapAcceptsDrawingAndShowsNothing) {
    QImage image = MakeBitmap(kWidth, 0, 1.0);
    // A height of 0 gives a null QImage, on which a QPainter cannot begin; the calls below must
    // still return normally.
    ASSERT_TRUE(image.isNull());
    Canvas canvas(image);
    canvas.FillRect({0, 0}, {kWidth, kHeight});
    canvas.LineTo({kWidth, kHeight});
    canvas.TextOut({0, 0}, "0.5");
    canvas.Flush();
    // LineTo moves the pen though nothing is drawn, and TextOut leaves it there.
    EXPECT_EQ(canvas.PenPos(), (TPoint{kWidth, kHeight}));
}

}  // namespace
