// The study window on the screens it is made for, each run in its own
// process (1280 × 1024 and 1920 × 1200 at scale 1 and 2): its least size fits
// the screen, it opens on it with its columns side by side where it is wide
// and one above the other where it is narrow, and at the size it opens at no
// text is wider than its label or button, the read-out needs no scrolling,
// the longest messages are whole and the Keys box fits the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <utility>

#include "CurvePlots.h"
#include "ElidedLabel.h"
#include "PlaneBoundsEditor.h"
#include "PlaneWidget.h"
#include "ReadOutPanel.h"
#include "StudyTesting.h"
#include "WindowPlacement.h"

namespace {

QString Shown(const QString& text) {
    return QString(text).remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

TEST(StudyScreenFit, OpensOnTheScreenWithEveryTextWhole) {
    auto windows = StudyTesting::OpenWindows();
    windows.study->Open();
    Study::StudyWindow& window = windows.study->Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    StudyTesting::Idle(window);
    const QRect screen = window.screen()->availableGeometry();
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    EXPECT_TRUE(screen.size().expandedTo(least + Study::kFrameAllowance) == screen.size())
        << least.width() << " × " << least.height() << " on " << screen.width() << " × "
        << screen.height();
    EXPECT_TRUE(screen.contains(QRect(window.pos(), window.size() + Study::kFrameAllowance)));

    // Side by side where the window is wide, one above the other where it is
    // narrow.
    const QPoint planeAt = window.Plane().mapTo(&window, QPoint());
    const QPoint curvesAt = window.Curves().mapTo(&window, QPoint());
    if (window.width() >= 1000) {
        EXPECT_GT(planeAt.x(), curvesAt.x() + window.width() / 4);
    }
    if (window.width() <= 700) {
        EXPECT_GT(planeAt.y(), curvesAt.y() + window.height() / 4);
    }

    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->wordWrap()) continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(Shown(label->text())))
            << label->text().toStdString();
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty()) continue;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    // The status lines with the longest messages there are.
    for (const auto& [field, text] :
         {std::pair{&window.Bounds().Width(), QStringLiteral("1e-300")},
          std::pair{&window.Bounds().Width(), QStringLiteral("1E300")},
          std::pair{&window.Bounds().Horizontal(), QStringLiteral("-1E300")}}) {
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
        for (const Study::ElidedLabel* line : window.findChildren<Study::ElidedLabel*>()) {
            EXPECT_FALSE(line->Text().isEmpty()) << line->accessibleName().toStdString();
            EXPECT_TRUE(line->Whole()) << line->Text().toStdString();
        }
        field->setText(QStringLiteral("2.5"));
    }

    // The longest read-out there is: coordinates of 17 digits.
    Study::PlaneWidget& plane = window.Plane();
    window.Bounds().Horizontal().setText(QStringLiteral("1.2345678901234567"));
    window.Bounds().Vertical().setText(QStringLiteral("-2.3456789012345678"));
    window.Bounds().Width().setText(QStringLiteral("0.3"));
    QTest::keyClick(&window.Bounds().Width(), Qt::Key_Return);
    StudyTesting::Idle(window);
    // Straight to the plane, which may lie scrolled out of sight.
    const QPointF at = plane.PictureRect(0).center();
    QMouseEvent move(QEvent::MouseMove, at, plane.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&plane, &move);
    const Study::ReadOutPanel& readOut = window.ReadOut();
    ASSERT_FALSE(readOut.ReadOut().isEmpty());
    EXPECT_EQ(readOut.verticalScrollBar()->maximum(), 0) << readOut.toPlainText().toStdString();

    // The Keys box fits the screen too, scrolling its list where it must.
    QTest::keyClick(&window, Qt::Key_F1);
    QDialog* keys = window.KeysHelp();
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(keys));
    EXPECT_TRUE(screen.contains(keys->geometry()))
        << keys->width() << " × " << keys->height() << " at " << keys->x() << ", " << keys->y();
    EXPECT_LE(keys->width() + Study::kFrameAllowance.width(), screen.width());
}

}  // namespace
