// The study window's layout holds still: at its opening size the plots have
// room, at its minimum size no text is cut, and nothing the user does or the
// computation writes moves or resizes a plot, after which the computation
// stops.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "CertifiedExtremesSection.h"
#include "CurvePlots.h"
#include "PlaneWidget.h"
#include "StudyTesting.h"

namespace {

using StudyTesting::Idle;

// The main window with all three curves ticked, the study window open.
struct ThreeCurves {
    StudyTesting::Windows windows = StudyTesting::OpenWindows();
    Study::StudyWindow* window = nullptr;
    ThreeCurves() {
        FrameTesting::Click(windows.form->CheckBox2);
        FrameTesting::Click(windows.form->CheckBox3);
        window = &windows.OpenStudy();
    }
};

TEST(StudyLayout, OpeningSizeGivesEachPlotItsRoom) {
    ThreeCurves open;
    Study::StudyWindow& window = *open.window;
    const Study::CurvePlots& curves = window.Curves();
    ASSERT_EQ(curves.Curves().size(), 3u);
    for (int block = 0; block < 3; ++block) EXPECT_GE(curves.ValueRect(block).height(), 150);
    const QSize plane = window.Plane().size();
    EXPECT_GE(std::min(plane.width(), plane.height()), 400);
    // On the 1280 × 1024 screen, with its frame.
    EXPECT_LE(window.width(), 1280);
    EXPECT_LE(window.height(), 1024);
}

// Every button, box and label shows its whole text: its width holds the
// text's advance in its font.
TEST(StudyLayout, AtTheMinimumSizeNoTextIsCut) {
    ThreeCurves open;
    Study::StudyWindow& window = *open.window;
    window.resize(1, 1);
    QApplication::processEvents();
    ASSERT_EQ(window.size(), window.minimumSize().expandedTo(window.minimumSizeHint()));
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(text))
            << text.toStdString();
        EXPECT_GE(button->width(), button->sizeHint().width()) << text.toStdString();
    }
    for (const QComboBox* choice : window.findChildren<QComboBox*>()) {
        if (!choice->isVisible()) continue;
        EXPECT_GE(choice->width(), choice->sizeHint().width())
            << choice->accessibleName().toStdString();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap()) continue;
        const QString text = QString(label->text()).remove(QLatin1Char('&'));
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(text))
            << text.toStdString();
    }
}

struct Sizes {
    QSize plane, curves, curvesView;
    friend bool operator==(const Sizes&, const Sizes&) = default;
};

Sizes SizesOf(Study::StudyWindow& window) {
    auto* area = window.findChild<QScrollArea*>();
    return {window.Plane().size(), window.Curves().size(), area->viewport()->size()};
}

// Hovering, computations, a point moved by every way there is and another
// plane choice: no plot changes size, and once the full picture is shown no
// further computation starts.
TEST(StudyLayout, PlotsHoldStillAndTheComputationStops) {
    ThreeCurves open;
    Study::StudyWindow& window = *open.window;
    TFrameForm& form = *open.windows.form;
    Study::PlaneWidget& plane = window.Plane();
    const Sizes before = SizesOf(window);
    const QPoint onPlane = plane.PictureRect(0).center();
    auto* extremes = window.findChild<Study::CertifiedExtremesSection*>();
    const std::vector<std::pair<const char*, std::function<void()>>> actions{
        {"hover on the plane", [&] { QTest::mouseMove(&plane, onPlane); }},
        {"hover on the curves",
         [&] { QTest::mouseMove(&window.Curves(), window.Curves().ValueRect(0).center()); }},
        {"double-click on the plane",
         [&] { QTest::mouseDClick(&plane, Qt::LeftButton, Qt::NoModifier, onPlane); }},
        {"move the point to an extreme",
         [&] {
             extremes->Choice().setCurrentIndex(1);
             extremes->MoveButton().click();
         }},
        {"draw in the main window",
         [&] {
             FrameTesting::Type(form.Edit3, QStringLiteral("0.25"));
             FrameTesting::PressEnter(form.Edit3);
         }},
        {"difference plane", [&] { window.VersionChoice().setCurrentIndex(3); }},
        {"fitted colours", [&] { window.ColourChoice().setCurrentIndex(1); }},
    };
    for (const auto& [name, act] : actions) {
        act();
        Idle(window);
        EXPECT_EQ(SizesOf(window), before) << name;
        const int started = plane.Computation().Started();
        QTest::qWait(150);
        EXPECT_FALSE(plane.Computation().Busy()) << name;
        EXPECT_EQ(plane.Computation().Started(), started) << name;
        EXPECT_EQ(SizesOf(window), before) << name;
    }
}

}  // namespace
