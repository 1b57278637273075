// The numbers the study window writes: ticks at round steps that print their
// round value, and other numbers as the shortest text that reads back as the
// same double through the main window's fields.
#include <gtest/gtest.h>

#include <QStringList>
#include <charconv>
#include <string>

#include "FieldNumbers.h"
#include "RoundTicks.h"
#include "StudyNumbers.h"

using namespace Study;

namespace {

struct TickCase {
    const char* name;
    double low, high;
    int maxCount;
    const char* texts;  // the tick texts, separated by spaces
};

class RoundTickTexts : public testing::TestWithParam<TickCase> {};

// Each tick's value is the double its text reads as, inside the range.
TEST_P(RoundTickTexts, PrintTheRoundValues) {
    const TickCase c = GetParam();
    const std::vector<Tick> ticks = RoundTicks(c.low, c.high, c.maxCount);
    QStringList texts;
    for (const Tick& tick : ticks) {
        texts << tick.text;
        const std::string text = tick.text.toStdString();
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(tick.value, value) << text;
        EXPECT_GE(tick.value, c.low);
        EXPECT_LE(tick.value, c.high);
    }
    EXPECT_EQ(texts.join(QLatin1Char(' ')), QString::fromLatin1(c.texts));
    EXPECT_LE(static_cast<int>(ticks.size()), c.maxCount);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RoundTickTexts,
    testing::Values(TickCase{"UnitRange", 0, 1, 6, "0 0.2 0.4 0.6 0.8 1"},
                    TickCase{"MainFrame", -0.05, 5.05, 6, "0 1 2 3 4 5"},
                    TickCase{"Hundredths", -0.0512, 0.0512, 5, "-0.05 0 0.05"},
                    TickCase{"TenthsWithNoise", 0.1 + 0.2, 0.7000000000000001, 4,
                             "0.4 0.5 0.6 0.7"},
                    TickCase{"FarFromZero", 187.49, 187.51, 3, "187.49 187.5 187.51"},
                    TickCase{"Large", 1e20, 5e20, 4, "2E20 4E20"},
                    TickCase{"Tiny", -3e-6, 3e-6, 4, "-2E-6 0 2E-6"},
                    TickCase{"Thousands", -2500, 2500, 5, "-2000 -1000 0 1000 2000"},
                    TickCase{"NoRoom", 0, 1, 0, ""}, TickCase{"EmptyRange", 1, 1, 5, ""},
                    TickCase{"ReversedRange", 2, 1, 5, ""}),
    [](const testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

// Labels that need more room than the ticks leave get a coarser step.
TEST(RoundTicks, FittingTicksLeaveRoomBetweenLabels) {
    const auto extent = [](const QString& text) { return 10.0 * text.size(); };
    const std::vector<Tick> ticks = FittingTicks(0, 1, 100, extent, 8);
    ASSERT_GE(ticks.size(), 2u);
    const double spacing = 100 * (ticks[1].value - ticks[0].value);
    for (const Tick& tick : ticks)
        EXPECT_GE(spacing, extent(tick.text) + 8) << tick.text.toStdString();
    EXPECT_EQ(ticks[1].text, QStringLiteral("0.5"));
}

// The end of a symmetric axis: the next value of the 1, 2, 5 series.
TEST(RoundTicks, RoundCeilingReachesTheNextRoundValue) {
    EXPECT_EQ(RoundCeiling(0.48), 0.5);
    EXPECT_EQ(RoundCeiling(0.5), 0.5);
    EXPECT_EQ(RoundCeiling(0.11), 0.2);
    EXPECT_EQ(RoundCeiling(3e-5), 5e-5);
    EXPECT_EQ(RoundCeiling(1.2), 2);
}

struct ShortestCase {
    const char* name;
    double value;
    const char* text;
};

class ShortestTexts : public testing::TestWithParam<ShortestCase> {};

TEST_P(ShortestTexts, ReadBackAsTheSameDouble) {
    const ShortestCase c = GetParam();
    const QString text = ShortestText(c.value);
    EXPECT_EQ(text, QString::fromLatin1(c.text));
    EXPECT_EQ(Frame::FieldNumber(text), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ShortestTexts,
    testing::Values(ShortestCase{"NoBinaryNoise", 12.36, "12.36"},
                    ShortestCase{"SumOfTenths", 0.1 + 0.2, "0.30000000000000004"},
                    ShortestCase{"Third", -1.0 / 3, "-0.3333333333333333"},
                    ShortestCase{"Small", 1e-7, "1E-7"}, ShortestCase{"Large", 1e300, "1E300"},
                    ShortestCase{"Witness", 12.355255126953125, "12.355255126953125"},
                    ShortestCase{"Zero", 0.0, "0"}),
    [](const testing::TestParamInfo<ShortestCase>& info) { return std::string(info.param.name); });

// A view's centre, known to half a sample, is written as the round number
// within that tolerance.
TEST(ShortestTexts, WithinATolerancePickTheRoundNumber) {
    EXPECT_EQ(ShortestTextWithin(2.4999999999999996, 0.01), QStringLiteral("2.5"));
    EXPECT_EQ(ShortestTextWithin(12.3456, 0.001), QStringLiteral("12.346"));
    EXPECT_EQ(ShortestTextWithin(0.1 + 0.2, 0), QStringLiteral("0.30000000000000004"));
}

}  // namespace
