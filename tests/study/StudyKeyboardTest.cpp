// The study window from the keyboard: Tab reaches every control, the plane
// shows when it has the focus, Esc and Ctrl+W close, C centres the plane on
// the point, and F1 lists every key and mouse action.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <set>

#include "CertifiedExtremesSection.h"
#include "PlaneBoundsEditor.h"
#include "PlaneWidget.h"
#include "StudyTesting.h"

namespace {

struct CloseCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class StudyCloses : public testing::TestWithParam<CloseCase> {};

TEST_P(StudyCloses, OnItsKeyFromThePlane) {
    const CloseCase c = GetParam();
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    QTest::keyClick(&window.Plane(), c.key, c.modifiers);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(windows.form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, StudyCloses,
                         testing::Values(CloseCase{"Escape", Qt::Key_Escape, Qt::NoModifier},
                                         CloseCase{"CtrlW", Qt::Key_W, Qt::ControlModifier}),
                         [](const testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StudyKeyboard, TabReachesEveryControl) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Plane().setFocus();
    auto* extremes = window.findChild<Study::CertifiedExtremesSection*>();
    Study::PlaneBoundsEditor& bounds = window.Bounds();
    const std::vector<QWidget*> controls{
        &window.PlaneChoice(),    &window.VersionChoice(), &window.ColourChoice(),
        &window.CentreButton(),   &window.Plane(),         &bounds.Horizontal(),
        &bounds.Vertical(),       &bounds.Width(),         &bounds.Go(),
        window.Panels().tabBar(), &extremes->Choice(),     &extremes->MoveButton()};
    std::set<QWidget*> reached;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    for (QWidget* control : controls)
        EXPECT_TRUE(reached.count(control))
            << control->accessibleName().toStdString() << control->metaObject()->className();
}

// A dashed frame in the highlight colour while the plane has the focus.
TEST(StudyKeyboard, PlaneShowsAFocusMark) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Study::PlaneWidget& plane = window.Plane();
    const auto marked = [&] {
        const QImage image = plane.grab().toImage();
        const QRgb highlight = plane.palette().highlight().color().rgb();
        int count = 0;
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, 1) == highlight;
        return count;
    };
    plane.setFocus();
    EXPECT_GT(marked(), plane.width() / 4);
    window.PlaneChoice().setFocus();
    EXPECT_EQ(marked(), 0);
}

// C centres the plane on the point after the view was panned away from it,
// keeping the zoom.
TEST(StudyKeyboard, CentresOnThePoint) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();
    plane.setFocus();
    for (int i = 0; i < 12; ++i) QTest::keyClick(&plane, Qt::Key_Right);
    const double step = plane.View().step;
    ASSERT_FALSE(plane.View().Holds(1.53431, 1.53431));
    QTest::keyClick(&plane, Qt::Key_C);
    EXPECT_TRUE(plane.View().Holds(1.53431, 1.53431));
    EXPECT_NEAR(plane.CentreHorizontal(), 1.53431, step);
    EXPECT_NEAR(plane.CentreVertical(), 1.53431, step);
    EXPECT_EQ(plane.View().step, step);
}

// F1 and the Keys button show the list, which names every key and mouse
// action the window answers.
TEST(StudyKeyboard, HelpListsEveryKeyAndMouseAction) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    QTest::keyClick(&window.Plane(), Qt::Key_F1);
    ASSERT_NE(window.KeysHelp(), nullptr);
    // Shared activation makes the dialog look active with its parent; wait
    // until it is the active window itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.KeysHelp(); }));
    EXPECT_TRUE(window.KeysHelp()->isVisible());
    const QString text = window.KeysHelp()->findChild<QPlainTextEdit*>()->toPlainText();
    for (const char* action : {"F1", "Esc", "Ctrl+W", "Tab", "Home", "  C ", "Ctrl+C",
                               "Ctrl+Shift+C", "Alt+", "arrow keys", "+ or =", "Enter",
                               "selected text", "drag", "wheel", "double-click", "rest", "F2"})
        EXPECT_TRUE(text.contains(QLatin1String(action))) << action;
    QTest::keyClick(window.KeysHelp(), Qt::Key_Escape);
    EXPECT_FALSE(window.KeysHelp()->isVisible());
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
