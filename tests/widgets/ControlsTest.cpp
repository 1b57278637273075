/*
 * Sends synthetic key, mouse and focus events to single controls and checks what their handlers
 * are told. Key events are built by hand where the auto-repeat flag matters, since QTest's key
 * helpers do not take it. Both ways deliver the event before they return, so counters and recorded
 * values can be checked on the next line. Other tests set captions, fonts or colours and read back
 * sizes or pixels.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>
#include <optional>

#include "Button.h"
#include "CaseNames.h"
#include "CheckBox.h"
#include "Edit.h"
#include "FloatFault.h"
#include "Fonts.h"
#include "Form.h"
#include "Label.h"
#include "RecordingBoxes.h"

namespace {

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    std::optional<int> reported;  // the code OnKeyUp sees; none when not called
    bool pressedInField = true;   // the field also received the key's press
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class EditKeyUpTest : public testing::TestWithParam<KeyCase> {};

TEST_P(EditKeyUpTest, ReportsTheReleasedKeysVirtualCode) {
    const KeyCase& c = GetParam();
    Platform::Edit edit;
    // Starts empty, so a handler that is never called differs from one called with 0, which the
    // arrow key reports.
    std::optional<int> reported;
    edit.OnKeyUp = [&](int& key, Qt::KeyboardModifiers) { reported = key; };
    if (c.pressedInField) {
        // This is a first press in each case; only the release carries autoRepeat. While a key is
        // held Qt can send auto-repeat releases, and those must not count as letting go.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QCoreApplication::sendEvent(&edit, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, QString(), c.autoRepeat);
    QCoreApplication::sendEvent(&edit, &release);
    EXPECT_EQ(reported, c.reported);
}

// Both Enter keys give 13 whatever the modifiers, the letter and the digit give their character
// code ('A' is 65), and the Left arrow still calls the handler, with 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeyUpTest,
    testing::Values(
        KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, false, 13},
        KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, false, 13},
        KeyCase{"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier, false, 13},
        KeyCase{"CtrlAltReturn", Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier, false, 13},
        KeyCase{"HeldReturnRepeats", Qt::Key_Return, Qt::NoModifier, true, std::nullopt},
        KeyCase{"Letter", Qt::Key_A, Qt::NoModifier, false, 'A'},
        KeyCase{"Digit", Qt::Key_5, Qt::NoModifier, false, '5'},
        KeyCase{"ArrowIsNotEnter", Qt::Key_Left, Qt::NoModifier, false, 0},
        // The Enter that closed a box, let go over the field.
        KeyCase{"ReturnPressedElsewhere", Qt::Key_Return, Qt::NoModifier, false, std::nullopt,
                false}),
    CaseNames::ByName());

// Each release is matched with a press in the field: one press, one report,
// and a press the focus took away with it never reports.
TEST(EditTest, ReportsEachReleaseOnlyAfterItsPress) {
    Platform::Edit edit;
    int reports = 0;
    edit.OnKeyUp = [&](int&, Qt::KeyboardModifiers) { ++reports; };
    QTest::keyClick(&edit, Qt::Key_Return);
    // keyClick has already sent one press and one release, so this release has no press left to
    // match.
    QTest::keyRelease(&edit, Qt::Key_Return);
    EXPECT_EQ(reports, 1);

    QTest::keyPress(&edit, Qt::Key_Enter, Qt::KeypadModifier);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Losing the focus while Enter is down must discard the remembered press, so the count stays
    // at 1.
    QCoreApplication::sendEvent(&edit, &focusOut);
    QTest::keyRelease(&edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(reports, 1);
}

TEST(EditTest, HasNoLengthLimit) {
    Platform::Edit edit;
    // Longer than 32767, a QLineEdit's default maximum, past which setText would cut the text.
    const QString longText(100000, u'9');
    edit.setText(longText);
    EXPECT_EQ(edit.text(), longText);
}

// The fields were designed for digits half as wide as the characters are high
// (8 pixels at 16); a face with wider digits is condensed, at its height and
// weight, whenever a font is set.
TEST(EditTest, DigitsKeepTheDesignedWidthInEveryFontSet) {
    // One field takes all four fonts in turn, so condensing for one must not carry over into the
    // next. The limit is 6 pixels at height 12 and 8 at height 16.
    Platform::Edit edit;
    for (const int height : {12, 16}) {
        for (const QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
            SCOPED_TRACE(testing::Message() << height << " pixels, weight " << weight);
            edit.setFont(Platform::FormFont(height, weight));
            const QFontMetricsF metrics(edit.font());
            for (char digit = '0'; digit <= '9'; ++digit)
                EXPECT_LE(metrics.horizontalAdvance(QLatin1Char(digit)), height / 2.0) << digit;
            EXPECT_EQ(edit.font().pixelSize(), height);
            EXPECT_EQ(edit.font().weight(), weight);
            EXPECT_EQ(edit.font().families(), Platform::FormFontFamilies());
        }
    }
}

struct ButtonKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    int clicksOnPress;
    int clicks;  // after the release
};

void PrintTo(const ButtonKey& c, std::ostream* out) {
    *out << c.name;
}

class ButtonKeyTest : public testing::TestWithParam<ButtonKey> {};

// Enter clicks on its press and its release does nothing, so a box that the
// click opens, or that Enter closes, never leads to a second click.
TEST_P(ButtonKeyTest, ClicksOnEnterAndTheSpaceBar) {
    const ButtonKey& c = GetParam();
    Platform::Button button;
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
    QCoreApplication::sendEvent(&button, &press);
    EXPECT_EQ(clicks, c.clicksOnPress) << "on the press";
    QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, QString(), c.autoRepeat);
    QCoreApplication::sendEvent(&button, &release);
    EXPECT_EQ(clicks, c.clicks);
    // The key has already been let go, so this release must not add a click.
    QTest::keyRelease(&button, c.key, c.modifiers);
    EXPECT_EQ(clicks, c.clicks) << "on a release without its press";
}

// The two counts are running totals: Return has 1 after the press and still 1 after the release,
// the space bar 0 and then 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonKeyTest,
    testing::Values(ButtonKey{"Return", Qt::Key_Return, Qt::NoModifier, false, 1, 1},
                    ButtonKey{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, false, 1, 1},
                    ButtonKey{"HeldReturnRepeats", Qt::Key_Return, Qt::NoModifier, true, 0, 0},
                    ButtonKey{"SpaceBar", Qt::Key_Space, Qt::NoModifier, false, 0, 1},
                    ButtonKey{"Letter", Qt::Key_A, Qt::NoModifier, false, 0, 0}),
    CaseNames::ByName());

TEST(CheckBoxTest, OnClickSeesTheNewStateForMouseAndSpaceBar) {
    Platform::CheckBox box;
    box.setText("x");
    box.resize(33, 21);
    QList<bool> seen;
    box.OnClick = [&] { seen << box.isChecked(); };
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_Space);
    // It starts unchecked: the mouse sets it, and the space bar clears it again.
    EXPECT_EQ(seen, QList<bool>({true, false}));
}

TEST(CheckBoxTest, BackgroundAndCaptionColoursShowUnderFusion) {
    // Declared before the widgets so that it is destroyed after them; setStyle does not take
    // ownership. Nor does a style pass from parent to child, so both are given it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(fusion);
    QWidget panel;
    panel.setStyle(fusion.get());
    Platform::CheckBox box(&panel);
    box.setStyle(fusion.get());
    box.setFont(QFont(box.font().family(), 16, QFont::Bold));
    box.setText("x");
    box.SetColor(Qt::red);
    box.SetFontColor(Qt::white);
    box.resize(33, 21);
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(shown.width() - 1, 0), QColor(Qt::red).rgb());
    // Only the right half is scanned, from x 16 of 33 at density 1, to leave out the check
    // indicator on the left, whose own white could be counted as caption.
    int whiteInCaption = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = shown.width() / 2; x < shown.width(); ++x)
            whiteInCaption += shown.pixel(x, y) == QColor(Qt::white).rgb();
    EXPECT_GT(whiteInCaption, 0);
}

TEST(LabelTest, SizesItselfToItsCaptionKeepingItsLeftEdge) {
    Platform::Label label;
    label.move(52, 16);
    label.SetCaption("noise(x, y, z) =");
    const int plainWidth = label.width();
    // This caption only adds spaces in front, so a wider label shows that leading spaces are
    // measured and not trimmed.
    label.SetCaption("           noise(x, y, z) =");
    EXPECT_GT(label.width(), plainWidth);
    EXPECT_EQ(label.width(), label.sizeHint().width());
    EXPECT_EQ(label.pos(), QPoint(52, 16));
}

// A fault must never escape into the event loop, whichever control raised it.
TEST(ControlsTest, FaultInAnyHandlerShowsOneErrorBox) {
    // Comes first, so it is in place for every fault below and is removed only after the controls
    // are gone.
    TestSupport::RecordingBoxes boxes;
    auto fail = [] { Platform::RaiseInvalidOperation(); };

    Platform::Button button;
    button.OnClick = fail;
    button.click();

    Platform::CheckBox box;
    box.OnClick = fail;
    box.click();

    Platform::Edit edit;
    edit.OnKeyUp = [&](int&, Qt::KeyboardModifiers) { fail(); };
    QTest::keyClick(&edit, Qt::Key_Return);

    Platform::Form form;
    form.OnShow = fail;
    form.show();

    // One fault from each of the four controls: fewer means one was swallowed, more that one was
    // reported twice.
    EXPECT_EQ(boxes.errors, QStringList(4, "不正な浮動小数点数演算命令"));
}

}  // namespace
