// Which part of the plane is shown: the main window's frame at the start, and
// drag and wheel changing the mapping so that what lies under the mouse stays.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include "PlaneWidget.h"
#include "StudyTesting.h"

using namespace Study;

namespace {

// The frame's X range on both axes, as a square fitted into the picture and
// centred on the middle of the frame. A row's cell reaches one step above its
// sample: the cells of rows 0 to 199 cover Vertical(199) to Vertical(-1).
TEST(PlaneView, FittedShowsTheFrameSquareAndCentred) {
    constexpr double kNear = 1e-12;
    const PlaneView wide = PlaneView::Fitted(-0.05, 5.05, 400, 200);
    EXPECT_DOUBLE_EQ(wide.step, 5.1 / 200);
    EXPECT_NEAR(wide.Vertical(-1), 5.05, kNear);
    EXPECT_NEAR(wide.Vertical(199), -0.05, kNear);
    EXPECT_NEAR(wide.Horizontal(200), 2.5, kNear);
    EXPECT_NEAR(wide.CentreHorizontal(), 2.5, kNear);
    EXPECT_NEAR(wide.CentreVertical(), 2.5, kNear);
    const PlaneView mirrored = PlaneView::Fitted(5.05, -0.05, 200, 400);
    EXPECT_DOUBLE_EQ(mirrored.step, 5.1 / 200);
    EXPECT_NEAR(mirrored.Horizontal(0), -0.05, kNear);
    EXPECT_NEAR(mirrored.Horizontal(200), 5.05, kNear);
    EXPECT_NEAR(mirrored.Vertical(199), 2.5, kNear);
    EXPECT_NEAR(mirrored.CentreVertical(), 2.5, kNear);
    // A frame of no width still shows something.
    EXPECT_GT(PlaneView::Fitted(1, 1, 10, 10).step, 0);
}

struct Move {
    const char* name;
    double dx, dy;       // a drag, in samples
    double zoom;         // a wheel zoom factor (1: none)
    double column, row;  // about this sample position
};

class PlaneViewMoves : public testing::TestWithParam<Move> {};

// What lay under the mouse before lies under it after: a drag by (dx, dy)
// moves the sample at (c, r) to (c + dx, r + dy); a zoom keeps the sample at
// the mouse and divides the step by the factor.
TEST_P(PlaneViewMoves, KeepWhatLiesUnderTheMouse) {
    const Move m = GetParam();
    const PlaneView before{.left = -1.5, .top = 3.25, .step = 0.0625, .width = 160, .height = 90};
    const PlaneView after =
        m.zoom == 1 ? before.Panned(m.dx, m.dy) : before.Zoomed(m.zoom, m.column, m.row);
    EXPECT_DOUBLE_EQ(after.Horizontal(m.column + m.dx), before.Horizontal(m.column));
    EXPECT_DOUBLE_EQ(after.Vertical(m.row + m.dy), before.Vertical(m.row));
    EXPECT_DOUBLE_EQ(after.step, before.step / m.zoom);
}

INSTANTIATE_TEST_SUITE_P(Mouse, PlaneViewMoves,
                         testing::Values(Move{"DragRightDown", 10, 4, 1, 30, 20},
                                         Move{"DragLeftUp", -7.5, -3, 1, 0, 0},
                                         Move{"ZoomInAtCorner", 0, 0, 1.25, 0, 0},
                                         Move{"ZoomOutInside", 0, 0, 0.8, 97.5, 41},
                                         Move{"ZoomInTwoNotches", 0, 0, 1.5625, 12, 80}),
                         [](const testing::TestParamInfo<Move>& info) {
                             return std::string(info.param.name);
                         });

// Through the window: a drag pans by the mouse's way, a wheel notch zooms by
// 1.25 about the mouse, Home resets to the frame, and the keys do the same.
TEST(PlaneWidgetMouse, DragWheelKeysAndResetChangeTheMapping) {
    auto windows = StudyTesting::OpenWindows();
    StudyWindow& window = windows.OpenStudy();
    PlaneWidget& plane = window.Plane();
    const PlaneView start = plane.View();
    const QPoint from = plane.PictureRect(0).center();

    QTest::mousePress(&plane, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&plane, from + QPoint(12, -5));
    QTest::mouseRelease(&plane, Qt::LeftButton, Qt::NoModifier, from + QPoint(12, -5));
    EXPECT_DOUBLE_EQ(plane.View().left, start.left - 12 * start.step);
    EXPECT_DOUBLE_EQ(plane.View().top, start.top - 5 * start.step);

    const PlaneView dragged = plane.View();
    const std::optional<Point> under = plane.PointUnder(from);
    QWheelEvent notch(QPointF(from), QPointF(plane.mapToGlobal(from)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&plane, &notch);
    EXPECT_DOUBLE_EQ(plane.View().step, dragged.step / 1.25);
    ASSERT_TRUE(under);
    const std::optional<Point> still = plane.PointUnder(from);
    EXPECT_NEAR(still->x, under->x, plane.View().step);
    EXPECT_NEAR(still->y, under->y, plane.View().step);

    QTest::keyClick(&window, Qt::Key_Home);
    EXPECT_EQ(plane.View(), start);

    // From the keyboard: an arrow pans by a tenth of the picture, + zooms in.
    plane.setFocus();
    QTest::keyClick(&plane, Qt::Key_Right);
    EXPECT_NEAR(plane.View().left, start.left + start.width / 10.0 * start.step, 1e-9 * start.step);
    QTest::keyClick(&plane, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(plane.View().step, start.step / 1.25);
}

}  // namespace
