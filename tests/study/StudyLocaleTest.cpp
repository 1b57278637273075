// The study window where the locale writes a comma for the decimal separator:
// every number it shows has the comma, tuples are separated by semicolons,
// and copied values keep the full stop and say so.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QTest>

#include "CurvePlots.h"
#include "PlaneBoundsEditor.h"
#include "PlaneWidget.h"
#include "ReadOutPanel.h"
#include "RoundTicks.h"
#include "StudyNumbers.h"
#include "StudyTesting.h"

namespace {

// Checks the study window's texts under a default locale with a decimal comma. The fixture
// switches the locale around each test, and each body then opens its own windows, so their texts
// are built with the comma already in force. Shown texts are expected with commas and semicolons,
// copied ones with full stops.
class StudyCommaLocale : public testing::Test {
  protected:
    StudyCommaLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // The default locale is shared by the whole process, so it goes back to C, or tests run later
    // would format their numbers with commas.
    ~StudyCommaLocale() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(StudyCommaLocale, ShownNumbersUseTheCommaAndTuplesTheSemicolon) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();

    EXPECT_TRUE(window.DetailsText().contains(QStringLiteral("(1,53431; 1,53431; 1,53431)")));
    // The same pixel goes to the mouse and to PointUnder, so the expected x and y follow the
    // window's size instead of being fixed here.
    const QPoint at = plane.PictureRect(0).center();
    QTest::mouseMove(&plane, at);
    const QString readOut = window.ReadOut().ReadOut();
    const std::optional<Study::Point> point = plane.PointUnder(at);
    ASSERT_TRUE(point);
    EXPECT_TRUE(
        readOut.startsWith(QStringLiteral("(x, y, z) = (%1; %2; 1,53431)")
                               .arg(Study::ShortestText(point->x), Study::ShortestText(point->y))))
        << readOut.toStdString();
    EXPECT_TRUE(readOut.contains(QStringLiteral("2002: 0,"))) << readOut.toStdString();
    // One full stop anywhere would mean that some number bypassed the locale.
    EXPECT_FALSE(readOut.contains(QLatin1Char('.'))) << readOut.toStdString();
    EXPECT_EQ(window.Bounds().Vertical().text(), QStringLiteral("2,5"));
    // Of the ticks 0, 0.5 and 1 only the middle one has a decimal separator to check.
    QStringList ticks;
    for (const Study::Tick& tick : Study::RoundTicks(0, 1, 3)) ticks << tick.text;
    EXPECT_EQ(ticks,
              (QStringList{QStringLiteral("0"), QStringLiteral("0,5"), QStringLiteral("1")}));
    const QPointF onCurve = window.Curves().ValueRect(0).center();
    QMouseEvent move(QEvent::MouseMove, onCurve, window.Curves().mapToGlobal(onCurve), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent returns after the widget has handled the move, so the read-out can be checked at
    // once.
    QApplication::sendEvent(&window.Curves(), &move);
    EXPECT_TRUE(window.ReadOut().ReadOut().contains(QStringLiteral("2002: 0,")))
        << window.ReadOut().ReadOut().toStdString();
}

// The main graph's tooltip writes the curve's function as a tuple is written.
TEST_F(StudyCommaLocale, GraphTipSeparatesArgumentsWithTheSemicolon) {
    auto windows = StudyTesting::OpenWindows();
    EXPECT_TRUE(windows.study->GraphTip(100).contains(QStringLiteral("noise(t; 1,53431; 1,53431)")))
        << windows.study->GraphTip(100).toStdString();
    // With octaves on, the expected text gains two leading arguments, 5 and 0,5, which need the
    // semicolon as well.
    FrameTesting::Click(windows.form->CheckBox4);  // octaves
    EXPECT_TRUE(windows.study->GraphTip(100).contains(
        QStringLiteral("opnoise(5; 0,5; t; 1,53431; 1,53431)")))
        << windows.study->GraphTip(100).toStdString();
}

TEST_F(StudyCommaLocale, CopiedValuesUseTheFullStopAndSaySo) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    window.CopyValues();
    // The clipboard may be read only once the copy has finished.
    window.WaitForCopy();
    const QStringList lines =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Stops here if there are too few lines, since the checks below index up to lines[2].
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0],
              QStringLiteral("# noise(x, y, z) on the xy plane through (1.53431, 1.53431, "
                             "1.53431); decimal separator: full stop"));
    // The header's tuple has commas of its own, so the ban on them is tested on a line of values.
    EXPECT_FALSE(lines[2].contains(QLatin1Char(','))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QLatin1Char('.')));
}

}  // namespace
