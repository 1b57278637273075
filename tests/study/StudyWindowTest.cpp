// The study window as a whole: it follows completed draws only, moves the main
// window's point on a double-click as typing would, copies its picture and its
// values, and closes with the main window.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QThreadPool>
#include <cmath>

#include "CertifiedExtremesSection.h"
#include "CurvePlots.h"
#include "ElidedLabel.h"
#include "ExportGrid.h"
#include "MainPoint.h"
#include "NoiseUnit.h"
#include "PlaneBoundsEditor.h"
#include "PlaneWidget.h"
#include "ReadOutPanel.h"
#include "StudyNumbers.h"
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
// fields as the shortest texts that read back exactly, and draws, as Enter
// would.
TEST(StudyWindowMovesPoint, DoubleClickWritesThePointAndDraws) {
    auto windows = StudyTesting::OpenWindows();
    TFrameForm& form = *windows.form;
    Study::StudyWindow& window = windows.OpenStudy();
    window.PlaneChoice().setCurrentIndex(1);  // xz
    Study::PlaneWidget& plane = window.Plane();
    const QPoint pixel = plane.PictureRect(0).topLeft() + QPoint(40, 30);
    const std::optional<Study::Point> target = plane.PointUnder(pixel);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->y, 1.53431);

    QTest::mouseDClick(&plane, Qt::LeftButton, Qt::NoModifier, pixel);

    EXPECT_EQ(form.Edit2->text(), Study::ShortestText(target->x));
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("1.53431"));
    EXPECT_EQ(form.Edit4->text(), Study::ShortestText(target->z));
    EXPECT_EQ(form.Edit1->text(), Fixed17(NoiseUnit::noiseOf(2002, target->x, 1.53431, target->z)));
    EXPECT_EQ(windows.study->Drawn()->x, target->x);
    EXPECT_EQ(windows.study->Drawn()->z, target->z);
    // The read-out there shows the same point and the value the draw shows.
    EXPECT_TRUE(plane.ReadOut(pixel).contains(QStringLiteral("2002: ") + form.Edit1->text()));
}

// The operation itself: the shortest text that reads back as the same
// double; a point the noise cannot take shows the window's error box.
TEST(StudyWindowMovesPoint, WritesExactTextsAndFailsAsTypingWould) {
    auto windows = StudyTesting::OpenWindows();
    TFrameForm& form = *windows.form;
    const RecordingBoxes boxes;
    Study::MoveMainPoint(form, 0.1 + 0.2, -1.0 / 3, 1e-7);
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("-0.3333333333333333"));
    EXPECT_EQ(form.Edit4->text(), QStringLiteral("1E-7"));
    EXPECT_EQ(windows.study->Drawn()->x, 0.1 + 0.2);
    EXPECT_EQ(windows.study->Drawn()->y, -1.0 / 3);
    EXPECT_EQ(form.Edit1->text(), Fixed17(NoiseUnit::noiseOf(2002, 0.1 + 0.2, -1.0 / 3, 1e-7)));
    EXPECT_TRUE(boxes.errors.isEmpty());

    Study::MoveMainPoint(form, 1e300, 0, 0);
    EXPECT_EQ(boxes.errors, QStringList{QStringLiteral("不正な浮動小数点数演算命令")});
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("1E300"));
}

struct FollowCase {
    const char* name;
    void (*move)(StudyTesting::Windows& windows);
};

// After each way of moving the point, the plane's view holds it at the same
// zoom, and the curves are centred on a coordinate the frame does not hold.
class ViewFollowsThePoint : public testing::TestWithParam<FollowCase> {};

TEST_P(ViewFollowsThePoint, AfterTheMove) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    const double step = window.Plane().View().step;
    GetParam().move(windows);
    StudyTesting::Idle(window);
    const Frame::DrawnView& drawn = *windows.study->Drawn();
    EXPECT_TRUE(window.Plane().View().Holds(drawn.x, drawn.y));
    EXPECT_EQ(window.Plane().View().step, step);
    const Study::AxisCurves& x = window.Curves().Curves().front();
    EXPECT_GE(drawn.x, x.t.front());
    EXPECT_LE(drawn.x, x.t.back());
    if (drawn.x > drawn.right) {
        EXPECT_NEAR((x.t.front() + x.t.back()) / 2, drawn.x, 1e-9 * std::fabs(drawn.x));
        EXPECT_NEAR(x.t.back() - x.t.front(), drawn.right - drawn.left, 1e-9 * std::fabs(drawn.x));
    }
    // The main window's frame stays.
    EXPECT_EQ(drawn.left, -0.05);
    EXPECT_EQ(drawn.right, 5.05);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ViewFollowsThePoint,
    testing::Values(
        FollowCase{"DoubleClickOnThePlane",
                   [](StudyTesting::Windows& windows) {
                       Study::PlaneWidget& plane = windows.study->Window().Plane();
                       QTest::mouseDClick(&plane, Qt::LeftButton, Qt::NoModifier,
                                          plane.PictureRect(0).bottomRight() - QPoint(3, 3));
                   }},
        FollowCase{"MoveThePointThere",
                   [](StudyTesting::Windows& windows) {
                       auto* extremes =
                           windows.study->Window().findChild<Study::CertifiedExtremesSection*>();
                       extremes->MoveButton().click();
                   }},
        FollowCase{"DrawInTheMainWindow",
                   [](StudyTesting::Windows& windows) {
                       Type(windows.form->Edit2, QStringLiteral("100"));
                       PressEnter(windows.form->Edit2);
                   }}),
    [](const testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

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
    ASSERT_EQ(lines.size(), view.width * view.height + 2);
    EXPECT_EQ(lines[1], QStringLiteral("x\ty\tz\tnoise 1985"));
    const QStringList last = lines.back().split(QLatin1Char('\t'));
    ASSERT_EQ(last.size(), 4);
    const double x = view.Horizontal(view.width - 1), y = view.Vertical(view.height - 1);
    EXPECT_EQ(last[0].toDouble(), x);
    EXPECT_EQ(last[1].toDouble(), y);
    EXPECT_EQ(last[2], QStringLiteral("1.53431"));
    EXPECT_EQ(last[3], Fixed17(NoiseUnit::noiseOf(1985, x, y, 1.53431)));
}

TEST(StudyWindowLifetime, ClosesWithTheMainWindow) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    windows.form->close();
    EXPECT_FALSE(window.isVisible());
}

struct ChangeCase {
    const char* name;
    void (*change)(StudyTesting::Windows& windows);
};

// The read-out belongs to the pointer: after each change it is that of the
// pointer's place as it now stands; when the pointer leaves it keeps the last
// one and says so, and closing the window clears it.
class ReadOutFollows : public testing::TestWithParam<ChangeCase> {};

TEST_P(ReadOutFollows, TheChange) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();
    const Study::ReadOutPanel& readOut = window.ReadOut();
    const QPoint at = plane.PictureRect(0).center() + QPoint(17, 9);
    // A move to where the pointer already is would not be delivered.
    QTest::mouseMove(&plane, at - QPoint(1, 1));
    QTest::mouseMove(&plane, at);
    const QString before = readOut.ReadOut();
    ASSERT_FALSE(before.isEmpty());
    GetParam().change(windows);
    StudyTesting::Idle(window);
    EXPECT_EQ(readOut.ReadOut(), plane.ReadOut(at));
    EXPECT_NE(readOut.ReadOut(), before);
    EXPECT_FALSE(readOut.Left());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&plane, &leave);
    EXPECT_EQ(readOut.ReadOut(), plane.ReadOut(at));
    EXPECT_TRUE(readOut.Left());
    EXPECT_TRUE(readOut.toPlainText().startsWith(QStringLiteral("Last under the pointer")));
    EXPECT_TRUE(readOut.toPlainText().endsWith(plane.ReadOut(at)));
    window.close();
    windows.study->Open();
    EXPECT_EQ(readOut.ReadOut(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReadOutFollows,
    testing::Values(ChangeCase{"Point",
                               [](StudyTesting::Windows& windows) {
                                   Type(windows.form->Edit4, QStringLiteral("0.75"));
                                   PressEnter(windows.form->Edit4);
                               }},
                    ChangeCase{"OctaveBox",
                               [](StudyTesting::Windows& windows) {
                                   FrameTesting::Click(windows.form->CheckBox4);
                               }},
                    ChangeCase{"Plane",
                               [](StudyTesting::Windows& windows) {
                                   windows.study->Window().PlaneChoice().setCurrentIndex(2);
                               }},
                    ChangeCase{"Versions",
                               [](StudyTesting::Windows& windows) {
                                   windows.study->Window().VersionChoice().setCurrentIndex(3);
                               }},
                    ChangeCase{"View",
                               [](StudyTesting::Windows& windows) {
                                   QTest::keyClick(&windows.study->Window().Plane(), Qt::Key_Left);
                               }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// The texts of the read-out and of the ranges can be selected and copied:
// Ctrl+C in them copies the selected text, not the plane's picture.
TEST(StudyWindowCopies, SelectedText) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();
    const QPoint at = plane.PictureRect(0).center();
    QTest::mouseMove(&plane, at - QPoint(1, 1));
    QTest::mouseMove(&plane, at);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&plane, &leave);
    auto* readOut = window.findChild<Study::ReadOutPanel*>();
    QPlainTextEdit* ranges = nullptr;
    for (auto* text : window.findChildren<QPlainTextEdit*>())
        if (text->accessibleName() == QStringLiteral("ranges and what the window follows"))
            ranges = text;
    ASSERT_TRUE(readOut && ranges);
    window.Panels().setCurrentIndex(window.Panels().count() - 1);
    for (QPlainTextEdit* text : {static_cast<QPlainTextEdit*>(readOut), ranges}) {
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        ASSERT_TRUE(text->hasFocus()) << text->accessibleName().toStdString();
        text->selectAll();
        QApplication::clipboard()->clear();
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), text->toPlainText());
        EXPECT_FALSE(text->toPlainText().isEmpty());
    }
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Curves, over")));
    EXPECT_TRUE(readOut->toPlainText().endsWith(plane.ReadOut(at)));
}

// Typed centre and width set the view, the centre the middle of the samples
// on both axes: the exported grid of the view, at the view's size and at
// another, has bounds symmetric about it to far less than a sample. The
// fields then show the view.
TEST(StudyWindowBounds, TypedCentreAndWidthSetTheView) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneBoundsEditor& bounds = window.Bounds();
    Study::PlaneWidget& plane = window.Plane();
    bounds.Horizontal().setText(QStringLiteral("12.36"));
    bounds.Vertical().setText(QStringLiteral("187.5"));
    bounds.Width().setText(QStringLiteral("0.5"));
    QTest::keyClick(&bounds.Width(), Qt::Key_Return);
    const Study::PlaneView& view = plane.View();
    for (const QSize size : {QSize(view.width, view.height), QSize(1000, 700)}) {
        const Study::ExportGrid grid = Study::GridOfView(view, size.width(), size.height());
        EXPECT_NEAR((grid.across.low + grid.across.high) / 2, 12.36, view.step / 1000);
        EXPECT_NEAR((grid.up.low + grid.up.high) / 2, 187.5, view.step / 1000);
    }
    EXPECT_EQ(bounds.Horizontal().text(), QStringLiteral("12.36"));
    EXPECT_EQ(bounds.Vertical().text(), QStringLiteral("187.5"));
    EXPECT_DOUBLE_EQ(plane.ViewWidth(), 0.5);
    window.Plane().setFocus();
    QTest::keyClick(&plane, Qt::Key_Right);
    EXPECT_EQ(bounds.Horizontal().text(),
              Study::ShortestTextWithin(plane.CentreHorizontal(), plane.View().step / 2));
    // A width that is no number changes nothing and says why.
    bounds.Width().setText(QStringLiteral("abc"));
    QTest::keyClick(&bounds.Width(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(plane.ViewWidth(), 0.5);
    EXPECT_FALSE(window.MessageLine().Text().isEmpty());
}

// The status bar says how the last full plane was computed.
TEST(StudyWindowTiming, SaysTheTimeThreadsAndInstructionSet) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    const QString timing = window.TimingLine().Text();
    EXPECT_TRUE(timing.startsWith(QStringLiteral("Last plane "))) << timing.toStdString();
    EXPECT_TRUE(timing.contains(
        QStringLiteral(" ms, %1 threads, ").arg(QThreadPool::globalInstance()->maxThreadCount())));
    EXPECT_TRUE(timing.contains(QString::fromLatin1(
        NoiseBulk::InstructionSet().data(), qsizetype(NoiseBulk::InstructionSet().size()))));
    window.ColourChoice().setCurrentIndex(1);
    StudyTesting::Idle(window);
    EXPECT_TRUE(window.TimingLine().Text().contains(QStringLiteral("exact values")));
}

}  // namespace
