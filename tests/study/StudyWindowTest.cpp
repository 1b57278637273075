// The study window as a whole: it follows completed draws only, moves the main
// window's point on a double-click as typing would, copies its picture and its
// values, and closes with the main window.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QTest>

#include "CurvePlots.h"
#include "MainPoint.h"
#include "NoiseUnit.h"
#include "PlaneWidget.h"
#include "StudyTesting.h"

using FrameTesting::PressEnter;
using FrameTesting::Type;
using StudyTesting::Fixed17;
using StudyTesting::General;
using TestSupport::RecordingBoxes;

namespace {

Study::Point Followed(Study::StudyWindow& window) {
    window.Plane().Computation().WaitUntilIdle();
    return window.Plane().Shown()->request.point;
}

// Typed text waits for Enter; a draw that fails is not followed; a completed
// one is, with its boxes.
TEST(StudyWindowFollows, CompletedDrawsOnly) {
    auto windows = StudyTesting::OpenWindows();
    TFrameForm& form = *windows.form;
    Study::StudyWindow& window = windows.OpenStudy();
    const RecordingBoxes boxes;

    Type(form.Edit2, QStringLiteral("2.5"));
    EXPECT_EQ(Followed(window).x, 1.53431);

    Type(form.Edit6, QStringLiteral("abc"));
    PressEnter(form.Edit6);
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_EQ(Followed(window).x, 1.53431);

    Type(form.Edit6, QStringLiteral("1"));
    FrameTesting::Click(form.CheckBox3);  // draws, taking the typed x along
    EXPECT_EQ(Followed(window).x, 2.5);
    ASSERT_EQ(window.Curves().Curves().size(), 2u);
    EXPECT_EQ(window.Curves().Curves()[1].axis, Study::Axis::Z);
    // The curves are those of the new point: 2002 and 1985 at its x.
    const Study::AxisCurves& z = window.Curves().Curves()[1];
    const std::size_t middle = z.t.size() / 2;
    EXPECT_EQ(z.improved.values[middle], NoiseUnit::noiseOf(2002, 2.5, 1.53431, z.t[middle]));
    EXPECT_EQ(z.lattice.values[middle], NoiseUnit::noiseOf(1985, 2.5, 1.53431, z.t[middle]));
}

// A double-click in the plane writes the point under the mouse into the point
// fields in the window's number format and draws, as Enter would.
TEST(StudyWindowMovesPoint, DoubleClickWritesThePointAndDraws) {
    auto windows = StudyTesting::OpenWindows();
    TFrameForm& form = *windows.form;
    Study::StudyWindow& window = windows.OpenStudy();
    window.PlaneChoice().setCurrentIndex(1);  // xz
    Study::PlaneWidget& plane = window.Plane();
    const QPoint pixel(plane.width() / 5, plane.height() / 3);
    const std::optional<Study::Point> target = plane.PointUnder(pixel);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->y, 1.53431);

    QTest::mouseDClick(&plane, Qt::LeftButton, Qt::NoModifier, pixel);

    EXPECT_EQ(form.Edit2->text(), General(target->x));
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("1.53431"));
    EXPECT_EQ(form.Edit4->text(), General(target->z));
    EXPECT_EQ(form.Edit1->text(), Fixed17(NoiseUnit::noiseOf(2002, target->x, 1.53431, target->z)));
    EXPECT_EQ(windows.study->Drawn()->x, target->x);
    // The read-out there shows the same point and the value the draw shows.
    EXPECT_TRUE(plane.ReadOut(pixel).contains(QStringLiteral("2002: ") + form.Edit1->text()));
}

// The operation itself: 15 significant digits as the scroll commands write
// them; a point the noise cannot take shows the window's error box.
TEST(StudyWindowMovesPoint, WritesTheWindowsNumberFormatAndFailsAsTypingWould) {
    auto windows = StudyTesting::OpenWindows();
    TFrameForm& form = *windows.form;
    const RecordingBoxes boxes;
    Study::MoveMainPoint(form, 0.1 + 0.2, -1.0 / 3, 1e-7);
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("0.3"));
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("-0.333333333333333"));
    EXPECT_EQ(form.Edit4->text(), QStringLiteral("1E-7"));
    EXPECT_EQ(form.Edit1->text(), Fixed17(NoiseUnit::noiseOf(2002, 0.3, -0.333333333333333, 1e-7)));
    EXPECT_TRUE(boxes.errors.isEmpty());

    Study::MoveMainPoint(form, 1e300, 0, 0);
    EXPECT_EQ(boxes.errors, QStringList{QStringLiteral("不正な浮動小数点数演算命令")});
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("1E300"));
}

// Ctrl+C copies the plane's picture; Ctrl+Shift+C its sampled values, a header
// line and one line per sample with the exact values.
TEST(StudyWindowCopies, PictureAndValues) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    window.resize(window.minimumSize());
    window.VersionChoice().setCurrentIndex(2);  // 1985 alone
    window.Plane().Computation().WaitUntilIdle();
    QClipboard& clipboard = *QApplication::clipboard();

    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.image().size(), window.Plane().size() * window.Plane().devicePixelRatio());

    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    window.WaitForCopy();
    const QStringList lines = clipboard.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const Study::PlaneView& view = window.Plane().View();
    ASSERT_EQ(lines.size(), view.width * view.height + 1);
    EXPECT_EQ(lines.front(), QStringLiteral("x\ty\tz\tnoise 1985"));
    const QStringList last = lines.back().split(QLatin1Char('\t'));
    ASSERT_EQ(last.size(), 4);
    const double x = view.Horizontal(view.width - 1), y = view.Vertical(view.height - 1);
    EXPECT_EQ(last[0].toDouble(), x);
    EXPECT_EQ(last[1].toDouble(), y);
    EXPECT_EQ(last[2], QStringLiteral("1.53431"));
    EXPECT_EQ(last[3], Fixed17(NoiseUnit::noiseOf(1985, x, y, 1.53431)));
}

TEST(StudyWindowLifetime, ClosesWithTheMainWindowAndHasAMinimumSize) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    EXPECT_GE(window.minimumWidth(), 640);
    EXPECT_GE(window.minimumHeight(), 400);
    windows.form->close();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
