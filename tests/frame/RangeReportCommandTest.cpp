// The button "A": the report for the point as typed, in the simple box, with
// the window left exactly as it was; a bad field or a fault shows the error
// box and no report.
#include <gtest/gtest.h>

#include "CaseNames.h"
#include "FloatFault.h"
#include "FrameTesting.h"
#include "NoiseUnit.h"

using FrameTesting::Click;
using FrameTesting::OpenWindow;
using FrameTesting::Picture;
using FrameTesting::Type;
using TestSupport::RecordingBoxes;

namespace {

// The report for (-0.5, 1.53431, 1.53431), with numbers found apart from the
// report's code: a plain single pass of the noise functions over the scan
// parameter, printed with printf's "%.15G".
const QString kReportAtMinusHalf = QString::fromUtf8(
    "//////////   \u73fe\u5728\u306e\u8a2d\u5b9a\u3067\u5404\u30ce\u30a4\u30ba"
    "\u95a2\u6570\u304c\u8fd4\u3059\u5024\u306e\u7bc4\u56f2   //////////\n\r\n\r\n\r"
    "Perlin(x, y, z)  =  -6.85182653982929  \uff5e  6.49496382672091\n\r\n\r"
    "pPerlin(x, y, z)  =  -0.571784087949505  \uff5e  0.600340443894377\n\r\n\r"
    "noise(x, y, z)  =  0.0976523431387432  \uff5e  0.952299399167309\n\r\n\r"
    "opnoise(5, 0.5, x, y, z)  =  0.255864917291314  \uff5e  0.782633469959814\n\r\n\r");

TEST(RangeReportCommand, ReportsThePointAsTypedAndLeavesTheWindowAlone) {
    const auto form = OpenWindow();
    RecordingBoxes boxes;
    Type(form->Edit2, "-0.5");  // typed, not drawn
    const QString value = form->Edit1->text();
    const QString title = form->windowTitle();
    const QImage picture = Picture(*form);

    Click(form->Button4);

    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.errors.isEmpty());
    EXPECT_EQ(boxes.messages[0], kReportAtMinusHalf);
    EXPECT_EQ(form->Edit1->text(), value);
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_EQ(Picture(*form), picture);
    EXPECT_EQ(NoiseUnit::NoiseVersion, NoiseUnit::kImprovedVersion);
    EXPECT_EQ(NoiseUnit::NoiseRangeLow, 0.0);
    EXPECT_EQ(NoiseUnit::NoiseRangeHigh, 1.0);
}

TEST(RangeReportCommand, OctaveBoxMakesNoDifferenceAndVersionBoxDoes) {
    const auto form = OpenWindow();
    RecordingBoxes boxes;
    Click(form->Button4);
    Click(form->CheckBox4);  // octaves on
    Click(form->Button4);
    Click(form->CheckBox5);  // 1985 version
    Click(form->Button4);

    ASSERT_EQ(boxes.messages.size(), 3);
    EXPECT_EQ(boxes.messages[0], boxes.messages[1]);
    EXPECT_NE(boxes.messages[1], boxes.messages[2]);
    // The raw rows (the first two result lines) do not follow the version.
    const auto rawLines = [](const QString& report) { return report.split("\n\r").mid(3, 4); };
    EXPECT_EQ(rawLines(boxes.messages[1]), rawLines(boxes.messages[2]));
}

struct FailingField {
    int field;  // 2, 3 or 4
    const char* text;
    std::string message;
};

class RangeReportFailure : public testing::TestWithParam<FailingField> {};

TEST_P(RangeReportFailure, ShowsTheErrorBoxAndNoReport) {
    const FailingField& failing = GetParam();
    const auto form = OpenWindow();
    RecordingBoxes boxes;
    Platform::Edit* const fields[] = {form->Edit2, form->Edit3, form->Edit4};
    Type(fields[failing.field - 2], failing.text);
    const QImage picture = Picture(*form);

    Click(form->Button4);

    EXPECT_TRUE(boxes.messages.isEmpty());
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_EQ(boxes.errors[0].toStdString(), failing.message);
    EXPECT_EQ(Picture(*form), picture);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RangeReportFailure,
    testing::Values(FailingField{3, "abc", Platform::ConversionError("abc").what()},
                    FailingField{4, "", Platform::ConversionError("").what()},
                    FailingField{2, "1e400", Platform::FloatOverflow().what()},
                    // A coordinate with no 64-bit integer part fails inside the scans.
                    FailingField{2, "1e300", Platform::InvalidOperation().what()},
                    FailingField{4, "-1e19", Platform::InvalidOperation().what()}),
    [](const testing::TestParamInfo<FailingField>& info) {
        return CaseNames::Join(
            {"Edit" + CaseNames::Number(info.param.field), CaseNames::Text(info.param.text)});
    });

}  // namespace
