// The study window on a screen of two device pixels per pixel: one sample per
// device pixel, so the plane is as sharp as the screen, and a copied picture
// at the screen's density.
#include <gtest/gtest.h>

#include <QClipboard>

#include "PlaneWidget.h"
#include "StudyTesting.h"

namespace {

TEST(StudyHighDensity, PlaneHasOneSamplePerDevicePixel) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();
    ASSERT_EQ(plane.devicePixelRatio(), 2);
    const QRect area = plane.PictureRect(0);
    EXPECT_EQ(plane.View().width, 2 * area.width());
    EXPECT_EQ(plane.View().height, 2 * area.height());
    ASSERT_TRUE(plane.Shown());
    EXPECT_EQ(plane.Shown()->request.stride, 1);
    EXPECT_EQ(plane.Shown()->pictures.front().image.size(),
              QSize(plane.View().width, plane.View().height));
    const QImage copied = window.Picture();
    EXPECT_EQ(copied.devicePixelRatio(), 2);
    EXPECT_EQ(copied.size(), plane.size() * 2);
}

}  // namespace
