// The keyboard around the boxes: the Enter that closes a box must not open
// it again, and Enter on a focused button clicks it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "CaseNames.h"
#include "FrameTesting.h"
#include "NoiseUnit.h"
#include "NumberText.h"

using FrameTesting::OpenWindow;
using FrameTesting::Type;
using TestSupport::RecordingBoxes;

namespace {

// Answers every modal box the window opens as a user at the keyboard does:
// Enter goes down on the box, which closes, and comes up over the window's
// focused control. Should the boxes keep coming back, the fourth one is
// closed with Escape so that the test ends.
class EnterOnEveryBox {
  public:
    explicit EnterOnEveryBox(QWidget& window) {
        QObject::connect(&poll_, &QTimer::timeout, [this, &window] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box->property(kAnswered).toBool()) return;
            box->setProperty(kAnswered, true);
            ++boxes;
            // Answered from an event of its own: a box opened by the answer
            // runs its loop in there, while this timer goes on polling.
            QTimer::singleShot(0, box, [this, box, &window] {
                if (boxes > kEnterAnswers) {
                    QTest::keyClick(box, Qt::Key_Escape);
                    return;
                }
                QTest::keyPress(box, Qt::Key_Return);
                if (QWidget* focused = window.focusWidget())
                    QTest::keyRelease(focused, Qt::Key_Return);
            });
        });
        poll_.start(5);
    }

    int boxes = 0;

  private:
    static constexpr const char* kAnswered = "answeredWithEnter";
    static constexpr int kEnterAnswers = 3;
    QTimer poll_;
};

struct BoxOpener {
    const char* name;
    std::function<QWidget*(TFrameForm&)> focus;  // the control that gets Enter
    bool pressOnly;  // the opening Enter's release lands on the box, not here
};

void PrintTo(const BoxOpener& opener, std::ostream* out) {
    *out << opener.name;
}

class BoxOpenedByEnter : public testing::TestWithParam<BoxOpener> {};

TEST_P(BoxOpenedByEnter, ClosesWithOneEnterForGood) {
    const BoxOpener& opener = GetParam();
    const auto form = OpenWindow();
    Type(form->Edit6, QStringLiteral("abc"));
    QWidget* control = opener.focus(*form);
    control->setFocus();
    EnterOnEveryBox answer(*form);
    if (opener.pressOnly)
        QTest::keyPress(control, Qt::Key_Return);
    else
        QTest::keyClick(control, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(answer.boxes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, BoxOpenedByEnter,
    testing::Values(BoxOpener{"ErrorFromAField", [](TFrameForm& f) { return f.Edit6; }, false},
                    BoxOpener{"ErrorFromTheDrawButton", [](TFrameForm& f) { return f.Button1; },
                              true},
                    BoxOpener{"RangeReport", [](TFrameForm& f) { return f.Button4; }, true}),
    CaseNames::ByName());

// Pasted with Ctrl+V, a NUL byte reaches the field's text; the error box then
// quotes that whole text, not the part before the NUL.
TEST(Keyboard, PastedNulByteIsQuotedWhole) {
    const auto form = OpenWindow();
    RecordingBoxes boxes;
    const QString pasted = QStringLiteral("1") + QChar(0) + QStringLiteral("abc");
    QGuiApplication::clipboard()->setText(pasted);
    form->Edit2->setFocus();
    form->Edit2->selectAll();
    QTest::keyClick(form->Edit2, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form->Edit2->text(), pasted);
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    EXPECT_EQ(boxes.errors,
              QStringList{"'" + pasted + QStringLiteral("' は浮動小数点数ではありません")});
}

QString Fixed17(double value) {
    return QString::fromStdString(Platform::FormatFixed(value, 17));
}

struct ButtonCase {
    const char* name;
    std::function<Platform::Button*(TFrameForm&)> button;
    std::function<void(TFrameForm&, const RecordingBoxes&)> check;
};

void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class EnterOnAButton : public testing::TestWithParam<ButtonCase> {};

// Reached with Tab as a keyboard user would, from the last field.
TEST_P(EnterOnAButton, ClicksIt) {
    const ButtonCase& c = GetParam();
    const auto form = OpenWindow();
    RecordingBoxes boxes;
    Type(form->Edit2, QStringLiteral("0.25"));
    Platform::Button* button = c.button(*form);
    form->Edit1->setFocus();
    for (int tabs = 0; tabs < 16 && QApplication::focusWidget() != button; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
    c.check(*form, boxes);
    EXPECT_EQ(boxes.errors, QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, EnterOnAButton,
    testing::Values(ButtonCase{"Draw", [](TFrameForm& f) { return f.Button1; },
                               [](TFrameForm& f, const RecordingBoxes&) {
                                   EXPECT_EQ(f.Edit1->text(),
                                             Fixed17(NoiseUnit::noise(0.25, 1.53431, 1.53431)));
                               }},
                    ButtonCase{"ScrollLeft", [](TFrameForm& f) { return f.Button2; },
                               [](TFrameForm& f, const RecordingBoxes&) {
                                   EXPECT_EQ(f.Edit5->text(), QStringLiteral("-5.15"));
                               }},
                    ButtonCase{"ScrollRight", [](TFrameForm& f) { return f.Button3; },
                               [](TFrameForm& f, const RecordingBoxes&) {
                                   EXPECT_EQ(f.Edit5->text(), QStringLiteral("5.05"));
                               }},
                    ButtonCase{"RangeReport", [](TFrameForm& f) { return f.Button4; },
                               [](TFrameForm&, const RecordingBoxes& boxes) {
                                   EXPECT_EQ(boxes.messages.size(), 1);
                               }}),
    CaseNames::ByName());

}  // namespace
