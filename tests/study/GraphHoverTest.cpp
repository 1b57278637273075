// The value under the mouse on the main window's graph, and the ways the graph
// opens the study window without changing what the main window does.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include "NoiseUnit.h"
#include "RecordingBoxes.h"
#include "StudyTesting.h"

using StudyTesting::Fixed17;
using StudyTesting::OpenWindows;

namespace {

// The tooltip the graph shows when the mouse rests on a pixel.
QString RestOn(QWidget* image, QPoint pixel) {
    QHelpEvent rest(QEvent::ToolTip, pixel, image->mapToGlobal(pixel));
    QApplication::sendEvent(image, &rest);
    return QToolTip::text();
}

struct HoverCase {
    const char* name;
    bool octaves;
    bool lattice;  // the 1985 version box ticked
    int column;
};

// A double-click as the window system delivers it: press, release, then a
// second press reported as a double-click, and its release.
void DoubleClick(QWidget* widget, QPoint pixel) {
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pixel);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pixel);
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(pixel),
                       widget->mapToGlobal(QPointF(pixel)), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pixel);
}

class HoverValues : public testing::TestWithParam<HoverCase> {};

// Every curve ticked: each line holds the value of the curve's function at the
// column's t (the graph's X, as the title's read-out maps it), drawn version
// first, with 17 decimals.
TEST_P(HoverValues, EqualTheFunctionsAtTheColumnsT) {
    const HoverCase c = GetParam();
    auto windows = OpenWindows();
    TFrameForm& form = *windows.form;
    FrameTesting::Click(form.CheckBox2);
    FrameTesting::Click(form.CheckBox3);
    if (c.octaves) FrameTesting::Click(form.CheckBox4);
    if (c.lattice) FrameTesting::Click(form.CheckBox5);

    const QString tip = RestOn(form.Image1, QPoint(c.column, 100));

    const double t = form.PixelToWorld(TPoint{c.column, 100}).X;
    const double p = 1.53431;
    const double points[3][3] = {{t, p, p}, {p, t, p}, {p, p, t}};
    const std::int32_t drawn = c.lattice ? 1985 : 2002, other = c.lattice ? 2002 : 1985;
    const auto value = [&](std::int32_t version, const double* at) {
        return Fixed17(c.octaves ? NoiseUnit::opnoiseOf(version, 5, 0.5, at[0], at[1], at[2])
                                 : NoiseUnit::noiseOf(version, at[0], at[1], at[2]));
    };
    QStringList expected{QStringLiteral("t = ") + Fixed17(t)};
    const QString function =
        c.octaves ? QStringLiteral("opnoise(5, 0.5,") : QStringLiteral("noise(");
    const QString arguments[] = {QStringLiteral("t, 1.53431, 1.53431)"),
                                 QStringLiteral("1.53431, t, 1.53431)"),
                                 QStringLiteral("1.53431, 1.53431, t)")};
    const char* const names[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        expected << QStringLiteral("%1 curve, %2%3%4:")
                        .arg(QLatin1String(names[axis]), function,
                             c.octaves ? QStringLiteral(" ") : QString(), arguments[axis]);
        expected << QStringLiteral("    %1 (drawn)  %2").arg(drawn).arg(value(drawn, points[axis]));
        expected << QStringLiteral("    %1          %2").arg(other).arg(value(other, points[axis]));
    }
    expected << QStringLiteral("Double-click the graph or press F2 to open the study window.");
    EXPECT_EQ(tip, expected.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Graph, HoverValues,
                         testing::Values(HoverCase{"NoiseLeftEdge", false, false, 0},
                                         HoverCase{"NoiseMiddle", false, false, 335},
                                         HoverCase{"OctavesOf1985", true, true, 669},
                                         HoverCase{"NoiseOf1985", false, true, 7}),
                         [](const testing::TestParamInfo<HoverCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(GraphHover, ShowsOnlyTheTickedCurvesAndFollowsTheMouse) {
    auto windows = OpenWindows();
    TFrameForm& form = *windows.form;
    const QString atLeft = RestOn(form.Image1, QPoint(0, 10));
    EXPECT_TRUE(atLeft.contains(QStringLiteral("x curve")));
    EXPECT_FALSE(atLeft.contains(QStringLiteral("y curve")));
    EXPECT_FALSE(atLeft.contains(QStringLiteral("z curve")));
    // Moving on while the tip shows rewrites it for the new column.
    QTest::mouseMove(form.Image1, QPoint(335, 10));
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("t = 2.50000000000000000\n")));
}

// A double-click opens the study window; the releases of the two clicks still
// write the graph coordinates into the title exactly as before.
TEST(GraphHover, DoubleClickOpensTheStudyWindowAndKeepsTheReadOut) {
    auto windows = OpenWindows();
    TFrameForm& form = *windows.form;
    DoubleClick(form.Image1, QPoint(335, 196));
    EXPECT_TRUE(windows.study->Window().isVisible());
    EXPECT_EQ(form.Caption(), QStringLiteral("Perlin Noise  (x,  y)  =  (2.500,   0.476)"));
}

// F2 opens the study window from any field and changes nothing in the main
// window: no text, no draw. Enter still draws.
TEST(GraphHover, OpeningKeyTakesNothingAway) {
    auto windows = OpenWindows();
    TFrameForm& form = *windows.form;
    FrameTesting::Type(form.Edit3, QStringLiteral("0.25"));
    form.Edit1->setText(QStringLiteral("kept"));
    QTest::keyClick(form.Edit3, Qt::Key_F2);
    EXPECT_TRUE(windows.study->Window().isVisible());
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("0.25"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("kept"));
    FrameTesting::PressEnter(form.Edit3);
    EXPECT_EQ(form.Edit1->text(), Fixed17(NoiseUnit::noiseOf(2002, 1.53431, 0.25, 1.53431)));
}

// After a draw that failed once the graph was cleared, the tip says that
// nothing is drawn rather than listing values; a completed draw brings them
// back.
TEST(GraphHover, AfterAFailedDrawSaysNothingIsDrawn) {
    auto windows = OpenWindows();
    TFrameForm& form = *windows.form;
    const TestSupport::RecordingBoxes boxes;
    FrameTesting::Type(form.Edit2, QStringLiteral("1E300"));
    FrameTesting::PressEnter(form.Edit2);
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_TRUE(
        RestOn(form.Image1, QPoint(100, 100))
            .startsWith(QStringLiteral("Nothing is drawn: the last draw did not complete.")));
    FrameTesting::Type(form.Edit2, QStringLiteral("1.5"));
    FrameTesting::PressEnter(form.Edit2);
    EXPECT_TRUE(RestOn(form.Image1, QPoint(100, 100)).startsWith(QStringLiteral("t = ")));
}

// The tip stands beside the pointer's column, on the side with more of the
// graph, so that it hides none of the curves at the pointer.
TEST(GraphHover, TipKeepsClearOfThePointersColumn) {
    auto windows = OpenWindows();
    TFrameForm& form = *windows.form;
    for (const int column : {20, 335, 650}) {
        RestOn(form.Image1, QPoint(column, 250));
        QWidget* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
        ASSERT_NE(tip, nullptr);
        const int pointer = form.Image1->mapToGlobal(QPoint(column, 250)).x();
        EXPECT_TRUE(tip->geometry().right() < pointer || tip->geometry().left() > pointer)
            << column;
    }
}

// The tip shows while the study window is the active one: the pointer rests
// on the graph and the tip comes.
TEST(GraphHover, ShowsWhileTheStudyWindowIsActive) {
    auto windows = OpenWindows();
    TFrameForm& form = *windows.form;
    Study::StudyWindow& window = windows.OpenStudy();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QToolTip::hideText();
    QTest::mouseMove(form.Image1, QPoint(200, 200));
    QTest::mouseMove(form.Image1, QPoint(201, 200));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("t = ")));
}

}  // namespace
