// The window on a screen of two device pixels per pixel (the HighDensity
// tests, run with QT_SCALE_FACTOR=2): the graph is drawn at the screen's
// density, while the frame, the figures of the drawing and the read-out stay in
// the window's own pixels. And the window moved between screens of one and two
// device pixels per pixel (the ScreenChange tests, run on the two screens of
// TwoScreens.json).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "FrameTesting.h"
#include "PixelProbe.h"
#include "WindowDesign.h"

using FrameTesting::OpenWindow;
using FrameTesting::Picture;

namespace {

constexpr int kDensity = 2;
using Frame::clBlack;
using Frame::clWhite;
using PixelProbe::AllOf;

// The device pixels that cover the window pixel (x, y).
QRect DevicePixels(int x, int y) {
    return QRect(kDensity * x, kDensity * y, kDensity, kDensity);
}

// Whether some 2 × 2 block of device pixels mixes colours: a bitmap drawn at
// one pixel per window pixel and then enlarged has none.
bool HasDetailFinerThanAPixel(const QImage& image, QRect area) {
    for (int y = area.top(); y < area.bottom(); y += kDensity)
        for (int x = area.left(); x < area.right(); x += kDensity)
            if (!AllOf(image, QRect(x, y, kDensity, kDensity), image.pixelColor(x, y))) return true;
    return false;
}

// Every test looks at the window as it opens on the dense screen.
class HighDensity : public testing::Test {
  protected:
    void SetUp() override {
        form = OpenWindow();
        ASSERT_EQ(form->devicePixelRatioF(), kDensity) << "run with QT_SCALE_FACTOR=2";
    }
    std::unique_ptr<TFrameForm> form;
};

TEST_F(HighDensity, GraphHasTwiceThePixelsWhileTheFrameKeepsTheWindowsPixels) {
    EXPECT_EQ(form->Image1->size(), QSize(670, 393));
    EXPECT_EQ(form->FPixelWidth, 670);
    EXPECT_EQ(form->FPixelHeight, 393);

    const QImage picture = Picture(*form);
    EXPECT_EQ(picture.size(), QSize(1340, 786));
    EXPECT_EQ(picture.devicePixelRatio(), kDensity);
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(670, 393));
}

TEST_F(HighDensity, AxisAndTicksLandOnTwiceTheirPixelPositions) {
    const QImage picture = Picture(*form);
    for (int x = 0; x < 670; ++x)
        ASSERT_TRUE(AllOf(picture, DevicePixels(x, 374), clBlack)) << "axis at column " << x;
    EXPECT_TRUE(AllOf(picture, DevicePixels(300, 376), clWhite));
    // Ticks from row 367 down to the labels, which cover their lower part.
    for (const int column : {7, 138, 269, 401, 532, 663}) {
        SCOPED_TRACE(column);
        for (int row = 367; row <= 377; ++row)
            EXPECT_TRUE(AllOf(picture, DevicePixels(column, row), clBlack)) << row;
        for (int row = 367; row <= 371; ++row)
            EXPECT_TRUE(AllOf(picture, DevicePixels(column + 4, row), clWhite)) << row;
    }
    EXPECT_TRUE(AllOf(picture, DevicePixels(138, 364), clWhite));
}

TEST_F(HighDensity, LinesAndTextAreDrawnAtTheDevicesDensity) {
    const QImage picture = Picture(*form);
    // The labels "0" to "5" under the axis, and the red curve above it.
    EXPECT_TRUE(HasDetailFinerThanAPixel(picture, QRect(0, 2 * 378, 1340, 2 * 15)));
    EXPECT_TRUE(HasDetailFinerThanAPixel(picture, QRect(2 * 20, 0, 1300, 2 * 360)));
}

TEST_F(HighDensity, ImageShowsItsBitmapPixelForPixel) {
    const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, Picture(*form));
}

TEST_F(HighDensity, ReadOutTakesTheWindowsPixels) {
    QTest::mouseRelease(form->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(335, 196));
    EXPECT_EQ(form->Caption(), QStringLiteral("Perlin Noise  (x,  y)  =  (2.500,   0.476)"));
}

QScreen* ScreenOfDensity(qreal density) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == density) return screen;
    return nullptr;
}

TEST(ScreenChange, MovingToAScreenOfAnotherDensityRedrawsAtThatDensity) {
    QScreen* single = ScreenOfDensity(1);
    QScreen* dense = ScreenOfDensity(kDensity);
    ASSERT_TRUE(single && dense) << "run on the screens of TwoScreens.json";
    const auto form = OpenWindow();
    ASSERT_EQ(form->screen(), single);
    ASSERT_EQ(Picture(*form).size(), QSize(670, 393));

    form->move(dense->geometry().topLeft() + QPoint(197, 114));
    QCoreApplication::processEvents();
    ASSERT_EQ(form->screen(), dense);
    QImage picture = Picture(*form);
    EXPECT_EQ(picture.size(), QSize(1340, 786));
    EXPECT_EQ(form->FPixelWidth, 670);
    EXPECT_TRUE(AllOf(picture, DevicePixels(300, 374), clBlack));
    EXPECT_TRUE(AllOf(picture, DevicePixels(300, 376), clWhite));

    form->move(single->geometry().topLeft() + QPoint(197, 114));
    QCoreApplication::processEvents();
    picture = Picture(*form);
    EXPECT_EQ(picture.size(), QSize(670, 393));
    EXPECT_EQ(picture.pixelColor(300, 374), clBlack);
}

}  // namespace
