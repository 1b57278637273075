// The button "A": the report for the point as typed, in the simple box, with
// the window left exactly as it was; a bad field or a fault shows the error
// box and no report.
#include <gtest/gtest.h>

#include "CaseNames.h"
#include "FloatFault.h"
#include "FrameTesting.h"
#include "NoiseUnit.h"
#include "RangeReport.h"

using FrameTesting::Click;
using FrameTesting::OpenWindow;
using FrameTesting::Picture;
using FrameTesting::Type;
using TestSupport::RecordingBoxes;

namespace {

QString ExpectedReport(double x, double y, double z) {
    return QString::fromStdString(RangeReport::FormatReport(RangeReport::ScanRanges(x, y, z), "."));
}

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
    EXPECT_EQ(boxes.messages[0], ExpectedReport(-0.5, 1.53431, 1.53431));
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
