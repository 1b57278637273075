// The commands as the user gives them: Enter in the fields, the boxes, the
// scroll buttons, the read-out under the mouse, and what each failure leaves.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>

#include "CaseNames.h"
#include "FrameTesting.h"
#include "NoiseUnit.h"
#include "NumberText.h"
#include "WindowDesign.h"

using FrameTesting::Click;
using FrameTesting::OpenWindow;
using FrameTesting::Picture;
using FrameTesting::PressEnter;
using FrameTesting::Type;
using TestSupport::RecordingBoxes;

namespace {

// The text Edit1 should show: the value with 17 decimals and a full stop.
QString Fixed17(double value) {
    return QString::fromStdString(Platform::FormatFixed(value, 17));
}

// Looks a field up by the number in its name, so number must be 1 to 8: 2 picks fields[1], which
// is Edit2.
Platform::Edit* Field(TFrameForm& form, int number) {
    Platform::Edit* const fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4,
                                      form.Edit5, form.Edit6, form.Edit7, form.Edit8};
    return fields[number - 1];
}

struct KeyRelease {
    int field;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool draws;
};

class KeysInFields : public testing::TestWithParam<KeyRelease> {};

// "Edit4_CtrlReturn": the field, then the key with its modifiers.
std::string KeyReleaseName(const testing::TestParamInfo<KeyRelease>& info) {
    const KeyRelease& release = info.param;
    QString key = QKeySequence(QKeyCombination(release.modifiers, release.key))
                      .toString(QKeySequence::PortableText);
    // GoogleTest allows only letters, digits and underscores in case names, so Ctrl+Return becomes
    // CtrlReturn.
    key.remove(QLatin1Char('+'));
    return CaseNames::Join(
        {"Edit" + CaseNames::Number(release.field), CaseNames::Text(key.toStdString())});
}

// A new x typed but not entered shows in Edit1 only once a draw has run.
TEST_P(KeysInFields, OnlyEnterInTheInputFieldsDraws) {
    const KeyRelease& release = GetParam();
    const auto form = OpenWindow();
    const QString before = form->Edit1->text();
    // The new x goes into Edit2 whichever field gets the key, so Enter in Edit7, say, must read
    // the point fields as well as its own.
    Type(form->Edit2, "0.25");
    Platform::Edit* field = Field(*form, release.field);
    field->setFocus();
    QTest::keyClick(field, release.key, release.modifiers);
    const QString drawn = Fixed17(NoiseUnit::noise(0.25, 1.53431, 1.53431));
    EXPECT_EQ(form->Edit1->text(), release.draws ? drawn : before);
}

// Return with Ctrl, Alt or Shift and the keypad's Enter all draw. Return in Edit1, which shows the
// result, does not, nor do A and Escape in input fields.
INSTANTIATE_TEST_SUITE_P(Keys, KeysInFields,
                         testing::Values(KeyRelease{2, Qt::Key_Return, Qt::NoModifier, true},
                                         KeyRelease{3, Qt::Key_Return, Qt::NoModifier, true},
                                         KeyRelease{4, Qt::Key_Return, Qt::ControlModifier, true},
                                         KeyRelease{5, Qt::Key_Return, Qt::AltModifier, true},
                                         KeyRelease{6, Qt::Key_Return, Qt::ShiftModifier, true},
                                         KeyRelease{7, Qt::Key_Enter, Qt::KeypadModifier, true},
                                         KeyRelease{8, Qt::Key_Return, Qt::NoModifier, true},
                                         KeyRelease{1, Qt::Key_Return, Qt::NoModifier, false},
                                         KeyRelease{3, Qt::Key_A, Qt::NoModifier, false},
                                         KeyRelease{8, Qt::Key_Escape, Qt::NoModifier, false}),
                         KeyReleaseName);

// One box drives both the caption and the function behind Edit1; the second click must undo both.
TEST(Commands, OctaveBoxSwitchesCaptionAndValueAndBack) {
    const auto form = OpenWindow();
    Click(form->CheckBox4);
    EXPECT_EQ(form->Label1->text(), Frame::kOctavesCaption);
    EXPECT_EQ(form->Edit1->text(), Fixed17(NoiseUnit::opnoise(NoiseUnit::kStandardOctaves,
                                                              NoiseUnit::kStandardPersistence,
                                                              1.53431, 1.53431, 1.53431)));
    Click(form->CheckBox4);
    EXPECT_EQ(form->Label1->text(), Frame::kNoiseCaption);
    EXPECT_EQ(form->Edit1->text(), Fixed17(NoiseUnit::noise(1.53431, 1.53431, 1.53431)));
}

TEST(Commands, VersionBoxSelectsTheNoiseAndRedraws) {
    const auto form = OpenWindow();
    const QImage improved = Picture(*form);
    Click(form->CheckBox5);
    EXPECT_EQ(NoiseUnit::NoiseVersion, NoiseUnit::kLatticeVersion);
    // The expected value is computed after the click, so under the version the box has just set.
    EXPECT_EQ(form->Edit1->text(), Fixed17(NoiseUnit::noise(1.53431, 1.53431, 1.53431)));
    EXPECT_NE(Picture(*form), improved);
    Click(form->CheckBox5);
    EXPECT_EQ(NoiseUnit::NoiseVersion, NoiseUnit::kImprovedVersion);
    // Going back must restore the first picture pixel for pixel, so nothing of the lattice drawing
    // may remain.
    EXPECT_EQ(Picture(*form), improved);
}

struct ScrollCase {
    const char* presses;  // R for the right arrow, L for the left one
    const char* left;
    const char* right;
};

class Scrolling : public testing::TestWithParam<ScrollCase> {};

// The start range -0.05 to 5.05 is 5.1 wide, so one R gives -0.05 + 5.1 = 5.05 and 5.05 + 5.1 =
// 10.15. Top and Bottom must keep their texts.
TEST_P(Scrolling, MovesTheRangeByItsWidthInFifteenDigitTexts) {
    const ScrollCase& scroll = GetParam();
    const auto form = OpenWindow();
    for (const char* press = scroll.presses; *press; ++press)
        Click(*press == 'R' ? form->Button3 : form->Button2);
    EXPECT_EQ(form->Edit5->text(), QString::fromLatin1(scroll.left));
    EXPECT_EQ(form->Edit7->text(), QString::fromLatin1(scroll.right));
    EXPECT_EQ(form->Edit6->text(), QStringLiteral("1.00"));
    EXPECT_EQ(form->Edit8->text(), QStringLiteral("-0.05"));
    // The stored Left equals the number its text reads as, not a longer sum, so the range drawn is
    // the one the field shows.
    EXPECT_EQ(form->FLeft, form->Edit5->text().toDouble());
}

// Near 5, doubles lie about 9e-16 apart, while 15 digits of a number near 0.05 reach down to
// 1e-16. That is why rounding residues show in -0.0499999999999998 and -0.0500000000000007 but not
// in 5.05.
INSTANTIATE_TEST_SUITE_P(Presses, Scrolling,
                         testing::Values(ScrollCase{"R", "5.05", "10.15"},
                                         ScrollCase{"L", "-5.15", "-0.0499999999999998"},
                                         ScrollCase{"RRLL", "-0.0500000000000007", "5.05"}),
                         [](const testing::TestParamInfo<ScrollCase>& info) {
                             return std::string(info.param.presses);
                         });

TEST(Commands, ScrollingStartsFromTheLastDrawnRangeAndTakesOtherTypedFields) {
    const auto form = OpenWindow();
    Type(form->Edit5, "0");
    Type(form->Edit6, "2");
    Click(form->Button3);
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("5.05"));
    // The scroll's own draw reads the Top field, so the typed 2 counts without Enter.
    EXPECT_EQ(form->FTop, 2.0);
}

struct ReadOut {
    QPoint pixel;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    const char* title;
};

class CoordinateReadOut : public testing::TestWithParam<ReadOut> {};

// "x335_y196_Middle": the pixel, then the modifiers and the button.
std::string ReadOutName(const testing::TestParamInfo<ReadOut>& info) {
    const ReadOut& readOut = info.param;
    const std::string button = readOut.button == Qt::LeftButton    ? "Left"
                               : readOut.button == Qt::RightButton ? "Right"
                                                                   : "Middle";
    const std::string shift = readOut.modifiers.testFlag(Qt::ShiftModifier) ? "Shift" : "";
    return CaseNames::Join({"x" + CaseNames::Number(readOut.pixel.x()),
                            "y" + CaseNames::Number(readOut.pixel.y()), shift + button});
}

TEST_P(CoordinateReadOut, ReleasingAnyButtonWritesTheGraphPointIntoTheTitle) {
    const ReadOut& readOut = GetParam();
    const auto form = OpenWindow();
    // Only the release is sent, with no press before it, so the title must hang on the release
    // alone.
    FrameTesting::ReleaseMouse(form->Image1, readOut.button, readOut.modifiers, readOut.pixel);
    EXPECT_EQ(form->Caption(), QString::fromLatin1(readOut.title));
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, CoordinateReadOut,
    testing::Values(
        ReadOut{{0, 0}, Qt::LeftButton, {}, "Perlin Noise  (x,  y)  =  (-0.050,   1.000)"},
        ReadOut{{0, 0},
                Qt::RightButton,
                Qt::ShiftModifier,
                "Perlin Noise  (x,  y)  =  (-0.050,   1.000)"},
        ReadOut{{335, 196}, Qt::MiddleButton, {}, "Perlin Noise  (x,  y)  =  (2.500,   0.476)"},
        ReadOut{{7, 374}, Qt::LeftButton, {}, "Perlin Noise  (x,  y)  =  (0.003,   0.001)"}),
    ReadOutName);

TEST(Commands, PointFieldsTakeBlanksAndExponentsAndRefuseACommaSeparator) {
    const auto form = OpenWindow();
    RecordingBoxes boxes;
    Type(form->Edit2, " 1.5 ");
    PressEnter(form->Edit2);
    EXPECT_EQ(form->Edit1->text(), Fixed17(NoiseUnit::noise(1.5, 1.53431, 1.53431)));
    Type(form->Edit3, "1e-3");
    PressEnter(form->Edit3);
    EXPECT_EQ(form->Edit1->text(), Fixed17(NoiseUnit::noise(1.5, 1e-3, 1.53431)));
    // No comma locale is set here, so the comma separates nothing and the text is refused whole
    // instead of being read as 1.
    Type(form->Edit4, "1,5");
    PressEnter(form->Edit4);
    EXPECT_EQ(boxes.errors, QStringList{QStringLiteral("'1,5' は浮動小数点数ではありません")});
}

// What a failing draw leaves: the previous picture (a range field), a blank
// image (a point field, or a frame no world point can be mapped in), or the
// whole picture (the value at the point); Edit1 always keeps its text.
struct DrawFailure {
    int field;
    const char* text;
    const char* message;
    enum { Previous, Blank, Complete } picture;
};

class FailingDraw : public testing::TestWithParam<DrawFailure> {};

TEST_P(FailingDraw, LeavesWhatTheCommandHadDrawn) {
    const DrawFailure& failure = GetParam();
    const auto form = OpenWindow();
    const QImage previous = Picture(*form);
    const QString value = form->Edit1->text();
    RecordingBoxes boxes;
    Type(Field(*form, failure.field), failure.text);
    PressEnter(Field(*form, failure.field));
    EXPECT_EQ(boxes.errors, QStringList{QString::fromUtf8(failure.message)});
    EXPECT_EQ(form->Edit1->text(), value);
    const QImage picture = Picture(*form);
    // QImage's comparison also covers size and format, so the blank takes both from the picture.
    QImage blank(picture.size(), picture.format());
    blank.fill(Qt::white);
    switch (failure.picture) {
        case DrawFailure::Previous:
            EXPECT_EQ(picture, previous);
            break;
        case DrawFailure::Blank:
            EXPECT_EQ(picture, blank);
            break;
        case DrawFailure::Complete:
            EXPECT_NE(picture, blank);
            // Zero lies 393 / 1.05 = 374.3 pixels down, so this point is on the horizontal axis
            // and shows that the axes were drawn.
            EXPECT_EQ(picture.pixelColor(300, 374), Frame::clBlack);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingDraw,
    testing::Values(DrawFailure{6, "abc", "'abc' は浮動小数点数ではありません",
                                DrawFailure::Previous},
                    DrawFailure{5, "1e400", "浮動小数点数のオーバーフロー", DrawFailure::Previous},
                    DrawFailure{2, "", "'' は浮動小数点数ではありません", DrawFailure::Blank},
                    DrawFailure{4, "x", "'x' は浮動小数点数ではありません", DrawFailure::Blank},
                    DrawFailure{7, "-0.05", "不正な浮動小数点数演算命令", DrawFailure::Blank},
                    DrawFailure{8, "1.00", "0 による浮動小数点数除算", DrawFailure::Blank},
                    DrawFailure{2, "1e300", "不正な浮動小数点数演算命令", DrawFailure::Complete}),
    [](const testing::TestParamInfo<DrawFailure>& info) {
        return CaseNames::Join(
            {"Edit" + CaseNames::Number(info.param.field), CaseNames::Text(info.param.text)});
    });

// A command changes its own state before it draws, and each draw fails on the abc left in Top. So
// the range, the caption and the version must move on although no draw succeeds.
TEST(Commands, AFailingDrawKeepsTheChangesOfTheCommandThatStartedIt) {
    const auto form = OpenWindow();
    RecordingBoxes boxes;
    Type(form->Edit6, "abc");
    Click(form->Button3);
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("5.05"));
    EXPECT_EQ(form->Edit7->text(), QStringLiteral("10.15"));
    Click(form->CheckBox4);
    EXPECT_EQ(form->Label1->text(), Frame::kOctavesCaption);
    Click(form->CheckBox5);
    EXPECT_EQ(NoiseUnit::NoiseVersion, NoiseUnit::kLatticeVersion);
    form->resize(700, 520);
    form->resize(710, 530);
    // One box for each failed draw: Button3, CheckBox4, CheckBox5 and the two resizes, each to a
    // new size.
    EXPECT_EQ(boxes.errors.size(), 5);
    EXPECT_EQ(boxes.errors.filter(QStringLiteral("'abc'")).size(), 5);
    // NoiseVersion is global and outlives the window, so the lattice version set by the click must
    // not leak into later tests.
    NoiseUnit::NoiseVersion = NoiseUnit::kImprovedVersion;
}

}  // namespace
