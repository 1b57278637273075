// The picture: curves, axes, ticks, labels and marks, pixel by pixel, and the
// bounded tick drawing against drawing every integer.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <string>

#include "CaseNames.h"
#include "Extended.h"
#include "Fonts.h"
#include "FrameTesting.h"
#include "PixelProbe.h"
#include "WindowDesign.h"

using FrameTesting::Click;
using FrameTesting::OpenWindow;
using FrameTesting::Picture;
using FrameTesting::PressEnter;
using FrameTesting::Type;
using FrameTesting::TypeFrameAndEnter;
using FrameTesting::TypeRangeAndEnter;
using TestSupport::RecordingBoxes;

namespace {

using Frame::clBlack;
using Frame::clBlue;
using Frame::clGreen;
using Frame::clRed;
using Frame::clWhite;
using PixelProbe::CountOf;

// The text as the canvas alone draws it at corner, on white, in the tick
// labels' font; the box it covers.
QRect LabelBox(TPoint corner, const QString& text) {
    const QFontMetrics metrics(Platform::FormFont(16, QFont::Bold));
    return QRect(corner.X, corner.Y, metrics.horizontalAdvance(text), metrics.height());
}

QImage LabelAlone(QSize size, TPoint corner, const char* text) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(clWhite);
    Platform::Canvas canvas(image);
    canvas.SetFontSize(12);
    canvas.SetFontStyle({.bold = true});
    canvas.TextOut(corner, text);
    canvas.Flush();
    return image;
}

TEST(GraphDrawing, DefaultPictureHasItsAxesTicksLabelsAndMarksInPlace) {
    const auto form = OpenWindow();
    const QImage picture = Picture(*form);
    for (int x = 0; x < 670; ++x) ASSERT_EQ(picture.pixelColor(x, 374), clBlack) << x;
    for (int y = 0; y < 370; ++y) ASSERT_EQ(picture.pixelColor(7, y), clBlack) << y;
    for (const int column : {7, 138, 269, 401, 532, 663}) {
        EXPECT_EQ(picture.pixelColor(column, 368), clBlack) << column;
        EXPECT_EQ(picture.pixelColor(column + 4, 368), clWhite) << column;
    }
    // The right mark, drawn after its label, reaches into the label's box.
    const QRect leftOfRightMark(0, 0, 656, 393);
    const struct {
        TPoint corner;
        const char* text;
        QRect visible;
    } labels[] = {{{4, 378}, "0", picture.rect()},    {{135, 378}, "1", picture.rect()},
                  {{267, 378}, "2", picture.rect()},  {{398, 378}, "3", picture.rect()},
                  {{529, 378}, "4", picture.rect()},  {{661, 378}, "5", picture.rect()},
                  {{16, 180}, "0.5", picture.rect()}, {{636, 180}, "0.5", leftOfRightMark}};
    for (const auto& label : labels) {
        SCOPED_TRACE(label.text);
        const QRect box = LabelBox(label.corner, label.text) & label.visible;
        const QImage alone = LabelAlone(picture.size(), label.corner, label.text);
        EXPECT_EQ(picture.copy(box), alone.copy(box));
        EXPECT_LT(CountOf(alone.copy(box), clWhite), box.width() * box.height());
    }
    for (const int x : {1, 10, 660, 668}) EXPECT_EQ(picture.pixelColor(x, 187), clBlack) << x;
}

TEST(GraphDrawing, CurveBoxesAndOctavesChooseTheCurves) {
    const auto form = OpenWindow();
    Click(form->CheckBox2);
    Click(form->CheckBox3);
    const QImage plain = Picture(*form);
    EXPECT_GT(CountOf(plain, clRed), 0);
    EXPECT_GT(CountOf(plain, clGreen), 0);
    EXPECT_GT(CountOf(plain, clBlue), 0);

    Click(form->CheckBox4);
    const QImage octaves = Picture(*form);
    EXPECT_NE(octaves, plain);
    // Axes, ticks and labels stay where they were.
    const QRect axisBand(0, 370, 670, 23);
    EXPECT_EQ(octaves.copy(axisBand), plain.copy(axisBand));

    Click(form->CheckBox1);
    Click(form->CheckBox2);
    Click(form->CheckBox3);
    const QImage bare = Picture(*form);
    EXPECT_EQ(CountOf(bare, clRed) + CountOf(bare, clGreen) + CountOf(bare, clBlue), 0);
    EXPECT_EQ(bare.pixelColor(300, 374), clBlack);
}

// Frames on which the sampled t stands still (a step below half the spacing
// of doubles near Left) or runs away from Right (Right below Left on an image
// one or two pixels wide) still end.
TEST(GraphDrawing, SamplingEndsWhereTheSteppedValueNeverPassesRight) {
    const struct {
        int clientWidth;
        const char* left;
        const char* right;
    } frames[] = {{672, "1e17", "1.0000000000000064e17"}, {3, "1", "0"}, {4, "1", "0"}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.left);
        const auto form = OpenWindow();
        RecordingBoxes boxes;
        form->resize(frame.clientWidth, form->height());
        TypeRangeAndEnter(*form, frame.left, frame.right);
        EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
    }
}

// Draws the axes and a tick and a label at every integer between the rounded
// Left and Right, one after another; the reference for the bounded drawing.
// Returns the message of a fault, empty when none.
QString DrawEveryInteger(TFrameForm& form) {
    try {
        form.SetupFrame(2, clBlack, clWhite);
        Platform::Canvas& canvas = *form.Image1->CurrentCanvas();
        canvas.FillRect({0, 0}, {form.Image1->width(), form.Image1->height()});
        canvas.SetPenColor(clBlack);
        form.WorldMoveTo(form.FLeft, 0);
        form.WorldLineTo(form.FRight, 0);
        form.WorldMoveTo(0, form.FTop);
        form.WorldLineTo(0, form.FBottom);
        const double h = static_cast<double>(static_cast<long double>(form.FTop) / 50);
        const std::int64_t first = Platform::RoundToInt64(form.FLeft);
        const std::int64_t last = Platform::RoundToInt64(form.FRight);
        for (std::int64_t n = first; n <= last; ++n) {
            form.WorldMoveTo(static_cast<double>(n), h);
            form.WorldLineTo(static_cast<double>(n), -h);
            canvas.SetFontSize(12);
            canvas.SetFontStyle({.bold = true});
            form.WorldTextOut(std::to_string(n), static_cast<double>(n - 0.02L), -0.01);
        }
        form.WorldTextOut("0.5", static_cast<double>(form.FLeft + 0.12L), 0.52);
        form.WorldMoveTo(form.FLeft, 0.5);
        form.WorldLineTo(static_cast<double>(form.FLeft + 0.08L), 0.5);
        form.WorldTextOut("0.5", static_cast<double>(form.FRight - 0.26L), 0.52);
        form.WorldMoveTo(form.FRight, 0.5);
        form.WorldLineTo(static_cast<double>(form.FRight - 0.08L), 0.5);
    } catch (const Platform::Fault& fault) {
        return QString::fromUtf8(fault.what());
    }
    return {};
}

struct TickFrame {
    const char* left;
    const char* right;
    const char* top = "1";
    const char* bottom = "-0.2";
};

class TicksLikeEveryInteger : public testing::TestWithParam<TickFrame> {};

// "Minus0Dot5_to_2Dot5", with Top and Bottom where they are not the usual.
std::string TickFrameName(const testing::TestParamInfo<TickFrame>& info) {
    const TickFrame& frame = info.param;
    std::string name =
        CaseNames::Join({CaseNames::Text(frame.left), "to", CaseNames::Text(frame.right)});
    if (frame.top != TickFrame{}.top || frame.bottom != TickFrame{}.bottom)
        name = CaseNames::Join(
            {name, "top", CaseNames::Text(frame.top), "bottom", CaseNames::Text(frame.bottom)});
    return name;
}

TEST_P(TicksLikeEveryInteger, SamePixelsAndSameFault) {
    const TickFrame& frame = GetParam();
    const auto form = OpenWindow();
    Click(form->CheckBox1);  // no curves
    form->resize(242, 260);  // an image of 240 x 141
    RecordingBoxes boxes;
    TypeFrameAndEnter(*form, frame.left, frame.top, frame.right, frame.bottom);
    const QImage bounded = Picture(*form);

    const QString naiveFault = DrawEveryInteger(*form);
    EXPECT_EQ(boxes.errors, naiveFault.isEmpty() ? QStringList() : QStringList{naiveFault});
    const QImage naive = Picture(*form);
    EXPECT_EQ(bounded, naive);
    EXPECT_GT(CountOf(naive, clBlack), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TicksLikeEveryInteger,
    testing::Values(TickFrame{"-0.5", "2.5"},                     // sparse: 80 pixels apart
                    TickFrame{"-3", "1000"},                      // a few per column
                    TickFrame{"99990", "100010"},                 // labels overlap their neighbours
                    TickFrame{"0", "100000"},                     // hundreds per column
                    TickFrame{"-30000", "0"},                     // narrower labels follow wider
                    TickFrame{"-60000", "-9999"},                 // the last column's widest label
                    TickFrame{"-9000", "11000"},                  // across zero
                    TickFrame{"999000", "1001000"},               // a digit more within a column
                    TickFrame{"1099511627776", "1099511657776"},  // beyond 32 bits
                    TickFrame{"-4", "4", "-1", "0.2"},            // top below bottom
                    TickFrame{"0.49", "0.51"},                    // ticks far outside the bitmap
                    TickFrame{"5", "-5"},                         // right below left: none
                    TickFrame{"-2", "3", "1e-300", "0"}),         // the first label's row fails
    TickFrameName);

TEST(GraphDrawing, LabelsOfNumbersBeyond32BitsAreTheTrueNumbers) {
    const auto form = OpenWindow();
    RecordingBoxes boxes;
    TypeRangeAndEnter(*form, "2999999999.5", "3000000001.5");
    EXPECT_TRUE(boxes.errors.isEmpty());
    const QImage picture = Picture(*form);
    const TPoint corner = form->WorldToPixel({3000000000 - 0.02, -0.01});
    const QRect box = LabelBox(corner, "3000000000") & picture.rect();
    EXPECT_EQ(picture.copy(box), LabelAlone(picture.size(), corner, "3000000000").copy(box));
}

TEST(GraphDrawing, AWideFrameDrawsItsTicksAndBeyond64BitsFailsAfterTheAxes) {
    const auto form = OpenWindow();
    RecordingBoxes boxes;
    Type(form->Edit5, "-1e9");
    PressEnter(form->Edit5);
    EXPECT_TRUE(boxes.errors.isEmpty());
    EXPECT_EQ(Picture(*form).pixelColor(300, 370), clBlack);  // ticks fill the axis
    const QString valueBefore = form->Edit1->text();

    Click(form->CheckBox1);  // the curve would fail first, at its first sample
    TypeRangeAndEnter(*form, "1e19", "2e19");
    EXPECT_EQ(boxes.errors, QStringList{QStringLiteral("不正な浮動小数点数演算命令")});
    EXPECT_EQ(form->Edit1->text(), valueBefore);
    const QImage picture = Picture(*form);
    EXPECT_EQ(picture.pixelColor(300, 374), clBlack);
    EXPECT_EQ(picture.pixelColor(300, 368), clWhite);
}

}  // namespace
