// The shown histogram's summary: its figures are stated as over the samples
// shown, one line per picture, and an empty picture says so.

#include <gtest/gtest.h>

#include "HistogramPanel.h"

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

}  // namespace
