// The view is exact: Reset view shows the whole frame at any size, a
// double-click names the sample's own coordinates,
// the copied picture has no focus frame, every Alt+letter is the only one in
// the window and in its Export dialog, and the Keys box opens as wide as its
// text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <map>

#include "ExportDialog.h"
#include "PlaneBoundsEditor.h"
#include "PlaneWidget.h"
#include "StudyNumbers.h"
#include "StudyTesting.h"

namespace {

using StudyTesting::Idle;

// The cells of the view cover [from, to] on both axes.
void ExpectShowsTheFrame(const Study::PlaneView& view, double from, double to, const char* when) {
    const double near = 1e-9 * view.step;
    EXPECT_LE(view.Horizontal(0), from + near) << when;
    EXPECT_GE(view.Horizontal(view.width), to - near) << when;
    EXPECT_LE(view.Vertical(view.height - 1), from + near) << when;
    EXPECT_GE(view.Vertical(-1), to - near) << when;
}

TEST(StudyViewExact, ResetViewHoldsTheFrameAtAnySize) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();
    ExpectShowsTheFrame(plane.View(), -0.05, 5.05, "opened");
    // Narrow and wide planes: a reset view follows the size; Reset view
    // brings the frame back after a zoom.
    for (const QSize size : {QSize(933, 520), QSize(1200, 600), QSize(700, 900)}) {
        window.resize(size);
        Idle(window);
        ExpectShowsTheFrame(plane.View(), -0.05, 5.05, "resized");
        plane.setFocus();
        QTest::keyClick(&plane, Qt::Key_Plus);
        QTest::keyClick(&window, Qt::Key_Home);
        ExpectShowsTheFrame(plane.View(), -0.05, 5.05, "reset");
        EXPECT_GE(plane.ViewWidth(), 5.1);
    }
}

// A double-click moves the main window's point to the sample under the
// pointer, its coordinates unrounded.
TEST(StudyViewExact, DoubleClickNamesTheSampleItself) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();
    const QPoint pixel = plane.PictureRect(0).topLeft() + QPoint(41, 29);
    const double x = plane.View().Horizontal(41), y = plane.View().Vertical(29);
    QTest::mouseDClick(&plane, Qt::LeftButton, Qt::NoModifier, pixel);
    EXPECT_EQ(windows.study->Drawn()->x, x);
    EXPECT_EQ(windows.study->Drawn()->y, y);
    EXPECT_EQ(windows.form->Edit2->text(), Study::ShortestText(x));
    EXPECT_EQ(windows.form->Edit3->text(), Study::ShortestText(y));
}

TEST(StudyViewExact, CopiedPictureHasNoFocusFrame) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();
    plane.setFocus();
    ASSERT_TRUE(plane.hasFocus());
    QTest::keyClick(&plane, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    const QRgb mark = plane.palette().highlight().color().rgb();
    int marked = 0;
    for (int x = 0; x < copied.width(); ++x)
        for (const int y : {1, 2, copied.height() - 2}) marked += copied.pixel(x, y) == mark;
    EXPECT_EQ(marked, 0);
}

// In the window and in its Export dialog, each a window of its own.
TEST(StudyViewExact, EveryMnemonicIsTheWindowsOnly) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    const auto owners = [](const QWidget& top) {
        std::map<QChar, QStringList> owners;
        const auto add = [&](const QString& text) {
            const QRegularExpressionMatch mnemonic =
                QRegularExpression(QStringLiteral("(?<!&)&([^&\\s])")).match(text);
            if (mnemonic.hasMatch()) owners[mnemonic.captured(1).at(0).toLower()] << text;
        };
        for (const QAbstractButton* button : top.findChildren<QAbstractButton*>())
            if (button->window() == &top) add(button->text());
        for (const QLabel* label : top.findChildren<QLabel*>())
            if (label->window() == &top) add(label->text());
        for (const QTabWidget* tabs : top.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i));
        return owners;
    };
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    auto* dialog = window.findChild<Study::ExportDialog*>();
    ASSERT_NE(dialog, nullptr);
    for (const auto& [top, least] :
         {std::pair<const QWidget*, std::size_t>{&window, 10}, {dialog, 6}}) {
        const auto found = owners(*top);
        ASSERT_GE(found.size(), least) << top->windowTitle().toStdString();
        for (const auto& [letter, texts] : found)
            EXPECT_EQ(texts.size(), 1) << texts.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST(StudyViewExact, KeysBoxOpensAsWideAsItsText) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_TRUE(window.KeysHelp());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.KeysHelp()));
    auto* text = window.KeysHelp()->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
    int longest = 0;
    for (const QString& line : text->toPlainText().split(QLatin1Char('\n')))
        longest = std::max(longest, text->fontMetrics().horizontalAdvance(line));
    EXPECT_GE(text->viewport()->width(), longest + 2 * text->document()->documentMargin());
}

}  // namespace
