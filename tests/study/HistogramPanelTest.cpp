// The shown histogram's summary: its figures are stated as over the samples
// shown, one line per picture, and an empty picture says so; in the window
// they are those of each picture's own values, the difference's too.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRegularExpression>

#include "HistogramPanel.h"
#include "PlaneWidget.h"
#include "StudyTesting.h"

namespace {

using Study::HistogramPanel;
using Study::HistogramSeries;

TEST(HistogramPanel, StatesItsFiguresAsOverTheSamplesShown) {
    HistogramPanel panel;
    HistogramSeries shown{"2002", Qt::red, {1, 2, 0, 1}, 0.0, 1.0, {}, 0.0, 1.0};
    HistogramSeries empty{"1985", Qt::blue, {0, 0, 0, 0}, 0.0, 1.0, {}, 0.0, 1.0};
    panel.SetHistograms({shown, empty});
    ASSERT_EQ(panel.SummaryLines().size(), 2u);
    EXPECT_EQ(panel.SummaryLines()[0].toStdString(),
              "2002, over the 4 samples shown: mean 0.4375, sd 0.2724; 1 % 0.125, 50 % 0.375, "
              "99 % 0.875 (± 0.1250)");
    EXPECT_EQ(panel.SummaryLines()[1].toStdString(), "1985: no samples shown");
}

struct ShownCase {
    const char* name;
    int versions;  // the window's Versions choice
    int colours;   // its Colours choice
};

class HistogramOfThePlane : public testing::TestWithParam<ShownCase> {};

// Whatever colour range the pictures are counted in (fixed, fitted, or the
// difference's), each picture's quantiles lie within its own samples' range,
// and the difference is named as such.
TEST_P(HistogramOfThePlane, QuantilesLieWithinThePicturesSamples) {
    const ShownCase& c = GetParam();
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    window.VersionChoice().setCurrentIndex(c.versions);
    window.ColourChoice().setCurrentIndex(c.colours);
    StudyTesting::Idle(window);
    const auto& shown = window.Plane().Shown();
    ASSERT_TRUE(shown && shown->fault.isEmpty());
    // The panel has no meta-object of its own, so findChild cannot tell it.
    const HistogramPanel* panel = nullptr;
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (const auto* found = dynamic_cast<const HistogramPanel*>(child)) panel = found;
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->SummaryLines().size(), shown->pictures.size());
    const QRegularExpression quantiles(
        QStringLiteral("1 % (\\S+), 50 % (\\S+), 99 % (\\S+) \\(± (\\S+)\\)$"));
    for (std::size_t i = 0; i < shown->pictures.size(); ++i) {
        const Study::PlanePicture& picture = shown->pictures[i];
        const QString line = panel->SummaryLines()[i];
        const QString name =
            picture.version == 0 ? QStringLiteral("2002 − 1985") : QString::number(picture.version);
        EXPECT_TRUE(line.startsWith(name + QStringLiteral(", over the "))) << line.toStdString();
        const QRegularExpressionMatch match = quantiles.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const double halfBin = match.captured(4).toDouble();
        for (const int q : {1, 2, 3}) {
            const double value = match.captured(q).toDouble();
            EXPECT_GE(value, picture.range.low - halfBin - 1e-3) << line.toStdString();
            EXPECT_LE(value, picture.range.high + halfBin + 1e-3) << line.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, HistogramOfThePlane,
                         testing::Values(ShownCase{"BothFixed", 0, 0},
                                         ShownCase{"BothFitted", 0, 1},
                                         ShownCase{"DifferenceFixed", 3, 0},
                                         ShownCase{"DifferenceFitted", 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
