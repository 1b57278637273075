// The mapping between the world rectangle of the range fields and the pixels
// of the image, and what a failing set-up leaves behind.
#include <gtest/gtest.h>

#include <QTest>
#include <limits>

#include "CaseNames.h"
#include "Extended.h"
#include "FloatFault.h"
#include "FrameTesting.h"
#include "WindowDesign.h"

using FrameTesting::OpenWindow;
using FrameTesting::PressEnter;
using FrameTesting::Type;
using FrameTesting::TypeFrameAndEnter;
using FrameTesting::TypeRangeAndEnter;
using TestSupport::RecordingBoxes;

namespace {

// World points of the default frame (670 x 393) and their pixels: the
// corners, the origin, the ticks and the corners of the labels.
struct MappedPoint {
    // Held in long double so that a sum such as 3 - 0.02L is rounded to double only once, by
    // StoreDouble in the test.
    long double x;
    double y;
    TPoint pixel;
};

// Each pixel is the offset from the left or top edge, scaled by pixels per world unit and rounded.
// For x = 1: 1.05 / 5.1 * 670 = 137.94, so 138. For y = 0.5, measured down from the top: 0.5 /
// 1.05 * 393 = 187.14, so 187.
const MappedPoint kDefaultFramePoints[] = {
    {-0.05L, 1.0, {0, 0}},
    {5.05L, -0.05, {670, 393}},
    {0, 0, {7, 374}},
    {0, 0.5, {7, 187}},
    {1, 0, {138, 374}},
    {2, 0, {269, 374}},
    {3, 0, {401, 374}},
    {4, 0, {532, 374}},
    {5, 0, {663, 374}},
    {-0.02L, -0.01, {4, 378}},
    {1 - 0.02L, -0.01, {135, 378}},
    {2 - 0.02L, -0.01, {267, 378}},
    {3 - 0.02L, -0.01, {398, 378}},
    {4 - 0.02L, -0.01, {529, 378}},
    {5 - 0.02L, -0.01, {661, 378}},
    {-0.05L + 0.12L, 0.52, {16, 180}},
    {5.05L - 0.26L, 0.52, {636, 180}},
    {-0.05L + 0.08L, 0.5, {11, 187}},
    {5.05L - 0.08L, 0.5, {659, 187}},
};

TEST(PlotFrame, DefaultFrameMapsTheDesignedPoints) {
    const auto form = OpenWindow();
    EXPECT_EQ(form->FWorldWidth, 5.1);
    EXPECT_EQ(form->FWorldHeight, 1.05);
    // The step is the world width of two pixels.
    EXPECT_EQ(form->FStep, 2 * 5.1 / 670);
    // The corner is the last pixel inside the image, one less each way than the pixel (670, 393)
    // to which the world's right bottom corner maps.
    EXPECT_EQ(form->FPixelCorner, (TPoint{669, 392}));
    for (const MappedPoint& point : kDefaultFramePoints) {
        const TWorldPoint world{Platform::StoreDouble(point.x), point.y};
        SCOPED_TRACE(testing::Message() << world.X << ", " << world.Y);
        EXPECT_EQ(form->WorldToPixel(world), point.pixel);
    }
    EXPECT_EQ(form->PixelToWorld(TPoint{0, 0}), (TWorldPoint{-0.05, 1.0}));
    // Column 335 is half of 670, so x = -0.05 + 5.1 / 2 = 2.5.
    EXPECT_EQ(form->PixelToWorld(TPoint{335, 196}).X, 2.5);
}

TEST(PlotFrame, HalvesGoToTheEvenPixelAndReversedRangesMirror) {
    const auto form = OpenWindow();
    form->resize(10, form->height());  // an image 8 pixels wide
    // Four world units on 8 pixels give 2 pixels per unit, so the points below land on exact
    // halves: 0.5 goes to 0, while 1.5 and 2.5 both go to 2.
    TypeRangeAndEnter(*form, "0", "4");
    ASSERT_EQ(form->FPixelWidth, 8);
    EXPECT_EQ(form->WorldToPixel({0.25, 0}).X, 0);
    EXPECT_EQ(form->WorldToPixel({0.75, 0}).X, 2);
    EXPECT_EQ(form->WorldToPixel({1.25, 0}).X, 2);

    // With left above right the width is -4, and the same formula mirrors the axis: (1 - 4) / -4 *
    // 8 = 6.
    TypeRangeAndEnter(*form, "4", "0");
    EXPECT_EQ(form->WorldToPixel({4, 0}).X, 0);
    EXPECT_EQ(form->WorldToPixel({0, 0}).X, 8);
    EXPECT_EQ(form->WorldToPixel({1, 0}).X, 6);
}

TEST(PlotFrame, FarPixelsSaturateTo32BitsAndBeyond64BitsAreInvalid) {
    const auto form = OpenWindow();
    EXPECT_EQ(form->WorldToPixel({1e12, 0}).X, std::numeric_limits<std::int32_t>::max());
    // Pixel rows grow downwards, so a world y far below the frame saturates at the maximum, not
    // the minimum.
    EXPECT_EQ(form->WorldToPixel({0, -1e12}).Y, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(form->WorldToPixel({-1e12, 0}).X, std::numeric_limits<std::int32_t>::min());
    EXPECT_THROW(form->WorldToPixel({1e300, 0}), Platform::InvalidOperation);
}

// A range field that fails stops the set-up there: the fields before it are
// new, the later ones and the bitmap are old, and nothing is drawn.
struct SetupFailure {
    const char* name;
    // The four texts are typed into the range fields; they are listed in the order in which the
    // set-up reads them.
    const char* left;
    const char* top;
    const char* right;
    const char* bottom;
    const char* message;
    // The ranges held after the failure: the typed values before the bad field, the default
    // frame's from there on.
    double expectedLeft, expectedTop, expectedRight, expectedBottom;
};

// In WidthOverflows every text converts, so all four ranges are new; it is the width, 1.7e308 +
// 1e308, that exceeds the largest double.
const SetupFailure kSetupFailures[] = {
    {"TopNotANumber", "-1", "abc", "5.05", "-0.05", "'abc' は浮動小数点数ではありません", -1, 1,
     5.05, -0.05},
    {"RightOverflows", "-2", "2", "1e400", "-0.05", "浮動小数点数のオーバーフロー", -2, 2, 5.05,
     -0.05},
    {"WidthOverflows", "-1e308", "3", "1.7e308", "-1", "浮動小数点数のオーバーフロー", -1e308, 3,
     1.7e308, -1},
    {"LeftEmpty", "", "1", "5", "0", "'' は浮動小数点数ではありません", -0.05, 1, 5.05, -0.05},
};

class FailingSetup : public testing::TestWithParam<SetupFailure> {};

TEST_P(FailingSetup, KeepsThePictureAndTheFieldsAfterTheBadOne) {
    const SetupFailure& failure = GetParam();
    const auto form = OpenWindow();
    const QImage before = FrameTesting::Picture(*form);
    const double widthBefore = form->FWorldWidth;
    const QString valueBefore = form->Edit1->text();
    // Must exist before Enter is pressed, so that the error is recorded here instead of opening a
    // modal box.
    RecordingBoxes boxes;
    TypeFrameAndEnter(*form, failure.left, failure.top, failure.right, failure.bottom);
    EXPECT_EQ(boxes.errors, QStringList{QString::fromUtf8(failure.message)});
    EXPECT_EQ(form->FLeft, failure.expectedLeft);
    EXPECT_EQ(form->FTop, failure.expectedTop);
    EXPECT_EQ(form->FRight, failure.expectedRight);
    EXPECT_EQ(form->FBottom, failure.expectedBottom);
    // Holds even when all four ranges are new: the width is replaced only once its computation has
    // succeeded.
    EXPECT_EQ(form->FWorldWidth, widthBefore);
    EXPECT_EQ(FrameTesting::Picture(*form), before);
    EXPECT_EQ(form->Edit1->text(), valueBefore);
}

INSTANTIATE_TEST_SUITE_P(RangeFields, FailingSetup, testing::ValuesIn(kSetupFailures),
                         CaseNames::ByName());

TEST(PlotFrame, AnImageNoPixelsWideFailsAfterTheRangesAreRead) {
    const auto form = OpenWindow();
    const QImage before = FrameTesting::Picture(*form);
    // Set up ahead of the resize, so that an error raised by the resize itself is recorded too.
    RecordingBoxes boxes;
    form->resize(2, form->height());  // Panel2 keeps only its bevel
    EXPECT_EQ(form->FPixelWidth, 0);
    // The same value as the left edge, which makes the world width zero as well as the pixel
    // width.
    Type(form->Edit7, "-0.05");
    PressEnter(form->Edit7);
    // A width of 5.1 over zero pixels is a division by zero; zero over zero is an invalid
    // operation instead.
    EXPECT_EQ(boxes.errors, (QStringList{QStringLiteral("0 による浮動小数点数除算"),
                                         QStringLiteral("不正な浮動小数点数演算命令")}));
    EXPECT_EQ(form->FRight, -0.05);
    EXPECT_EQ(FrameTesting::Picture(*form), before);

    // The read-out then fails too, and the title stays.
    FrameTesting::ReleaseMouse(form->Image1, Qt::LeftButton, {}, QPoint(0, 0));
    // The list still holds the two errors above, so the read-out has added exactly one.
    EXPECT_EQ(boxes.errors.size(), 3);
    EXPECT_EQ(form->Caption(), Frame::kTitle);
}

}  // namespace
