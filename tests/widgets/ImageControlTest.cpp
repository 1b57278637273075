/*
 * Checks the bitmap that an ImageControl holds, how it paints it and how it reports mouse
 * releases. NewBitmap creates the bitmap and returns the Canvas for it; the tests draw through
 * that Canvas and read the result from Image or from a grab of the widget.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "FloatFault.h"
#include "ImageControl.h"
#include "RecordingBoxes.h"

using Platform::ImageControl;

namespace {

TEST(ImageControlTest, NewBitmapReplacesBitmapAndCanvas) {
    ImageControl image;
    EXPECT_EQ(image.CurrentCanvas(), nullptr);
    Platform::Canvas& first = image.NewBitmap(30, 20);
    // Pen, brush and pixels are moved off their defaults so that anything carried over to the
    // second bitmap would be noticed.
    first.SetPenWidth(2);
    first.SetBrushColor(Qt::red);
    first.FillRect({0, 0}, {30, 20});

    Platform::Canvas& second = image.NewBitmap(12, 8);
    EXPECT_EQ(image.CurrentCanvas(), &second);
    EXPECT_EQ(second.PenWidth(), 1);
    EXPECT_EQ(second.BrushColor(), QColor(Qt::white));
    // Compared in logical pixels, since the image may hold more device pixels on a dense screen.
    EXPECT_EQ(image.Image().deviceIndependentSize(), QSizeF(12, 8));
    EXPECT_EQ(image.Image().pixel(0, 0), QColor(Qt::white).rgb());
}

TEST(ImageControlTest, ShowsTheBitmapUnscaledAtTheTopLeft) {
    ImageControl image;
    image.resize(40, 30);
    Platform::Canvas& canvas = image.NewBitmap(10, 10);
    canvas.SetBrushColor(Qt::blue);
    canvas.FillRect({0, 0}, {10, 10});
    const QImage shown = image.grab().toImage();
    EXPECT_EQ(shown.pixel(9, 9), QColor(Qt::blue).rgb());
    // The bitmap ends at x 9, so (10, 9) is the first pixel beyond it and must show the widget's
    // background; scaling to 40 by 30 would have painted it blue.
    EXPECT_EQ(shown.pixel(10, 9), image.palette().window().color().rgb());
    EXPECT_EQ(shown.pixel(39, 29), image.palette().window().color().rgb());
}

TEST(ImageControlTest, MouseReleaseReportsButtonModifiersAndPixel) {
    ImageControl image;
    image.resize(40, 30);
    struct Report {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int x, y;
    };
    std::vector<Report> reports;
    image.OnMouseUp = [&](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
        reports.push_back({button, modifiers, x, y});
    };
    // No press comes first: a release alone is enough for a report. The second one, at x 39, is in
    // the last of the 40 columns.
    QTest::mouseRelease(&image, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 7));
    QTest::mouseRelease(&image, Qt::LeftButton, Qt::NoModifier, QPoint(39, 0));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].button, Qt::RightButton);
    EXPECT_EQ(reports[0].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(std::pair(reports[0].x, reports[0].y), std::pair(5, 7));
    EXPECT_EQ(reports[1].button, Qt::LeftButton);
    EXPECT_EQ(std::pair(reports[1].x, reports[1].y), std::pair(39, 0));
}

TEST(ImageControlTest, FaultInMouseHandlerShowsErrorBox) {
    TestSupport::RecordingBoxes boxes;
    ImageControl image;
    image.resize(40, 30);
    image.OnMouseUp = [](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        Platform::RaiseDivisionByZero();
    };
    QTest::mouseRelease(&image, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(boxes.errors, QStringList{"0 による浮動小数点数除算"});
}

}  // namespace
