/*
 * Drives the window with random user actions, one for each call of Next(). A weighted draw picks
 * the kind of action, the matching method performs it through simulated keys and clicks or a
 * resize, and the returned Event says what was done, so that the caller can check the window
 * against it. All choices come from the one generator seeded in the constructor, so adding,
 * dropping or reordering a draw changes every later event of a seed. Install message boxes that
 * answer at once before calling Next(), because an action can raise a box and would then wait for
 * its answer.
 */
#include "WindowMonkey.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <array>

#include "FieldTexts.h"
#include "TFrameForm.h"

namespace Monkey {

namespace {

// How often each action comes, in the order of the enum. "A" computes for
// tens of milliseconds, so it is rare.
constexpr std::array<double, 10> kWeights = {24, 4, 20, 2, 15, 5, 10, 0.3, 12, 8};

// Texts up to this length are typed key by key; longer ones, and ones with
// characters that have no key of their own, are pasted.
constexpr int kLongestTypedText = 40;

// Accepts printable ASCII of at most 40 characters, so a 41st character sends the text to the
// clipboard path. A tab or line break, as in "\t1" or "1\n", is refused as well, because pressed
// as a key it would act as a command instead of arriving as text.
bool TypeableKeyByKey(const QString& text) {
    if (text.size() > kLongestTypedText) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

// Runs what the action left in the event queue before Next() returns. The state the caller reads
// afterwards, and the time it measures around Next(), therefore include that follow-up work.
void Deliver() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QString Describe(const QWidget* control) {
    return control->objectName();
}

}  // namespace

// The form is held by reference, not copied, so it must outlive the monkey.
WindowMonkey::WindowMonkey(TFrameForm& form, std::uint64_t seed) : form_(form), random_(seed) {}

Event WindowMonkey::Next() {
    // The weights are relative and need not add up to 100. Here they sum to 100.3, so the weight
    // 0.3 comes up about 60 times in 20000 events. The drawn index is cast straight to Action,
    // which is why a new action needs a weight at its own place in the table.
    std::discrete_distribution<int> pick(kWeights.begin(), kWeights.end());
    Event event;
    switch (static_cast<Action>(pick(random_))) {
        case Action::Type:
            event = TypeInto();
            break;
        case Action::OtherKey:
            event = ReleaseOtherKey();
            break;
        case Action::Enter:
            event = PressEnter();
            break;
        case Action::EnterInEdit1:
            event = PressEnterInEdit1();
            break;
        case Action::ToggleBox:
            event = ToggleBox();
            break;
        case Action::DrawButton:
            event = ClickDraw();
            break;
        case Action::Scroll:
            event = ClickScroll();
            break;
        case Action::Report:
            event = ClickReport();
            break;
        case Action::MouseUp:
            event = ReleaseMouseOnImage();
            break;
        case Action::Resize:
            event = ResizeWindow();
            break;
    }
    Deliver();
    return event;
}

Event WindowMonkey::TypeInto() {
    // Edit1 is editable too; what is typed there is never read.
    const std::array<Platform::Edit*, 8> fields = {form_.Edit1, form_.Edit2, form_.Edit3,
                                                   form_.Edit4, form_.Edit5, form_.Edit6,
                                                   form_.Edit7, form_.Edit8};
    std::uniform_int_distribution<std::size_t> which(0, fields.size() - 1);
    Platform::Edit* field = fields[which(random_)];
    const QString text = RandomFieldText(random_);

    field->setFocus();
    // Selects the old content, so that whatever follows replaces it instead of being added to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        // Typing an empty text would press no key and leave the old content standing, so the
        // selection is deleted explicitly.
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (TypeableKeyByKey(text)) {
        QTest::keyClicks(field, text);
    } else {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    // The size is that of the whole text, while the quoted part stops at 60 characters to keep the
    // description of a text of thousands readable. The field's name is also handed over
    // separately, so the caller need not parse it out of the description.
    return {
        Action::Type,
        QString("type %1 chars into %2: %3").arg(text.size()).arg(Describe(field), text.left(60)),
        Describe(field)};
}

// Presses and releases a key that edits no text. Edit1 is left out here and in PressEnter(), which
// keeps to the fields whose input counts.
Event WindowMonkey::ReleaseOtherKey() {
    const std::array<Platform::Edit*, 7> fields = {
        form_.Edit2, form_.Edit3, form_.Edit4, form_.Edit5, form_.Edit6, form_.Edit7, form_.Edit8};
    const std::array<Qt::Key, 6> keys = {Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Home,
                                         Qt::Key_Shift, Qt::Key_Escape, Qt::Key_F5};
    std::uniform_int_distribution<std::size_t> whichField(0, fields.size() - 1);
    std::uniform_int_distribution<std::size_t> whichKey(0, keys.size() - 1);
    Platform::Edit* field = fields[whichField(random_)];
    const Qt::Key key = keys[whichKey(random_)];
    field->setFocus();
    QTest::keyClick(field, key);
    return {Action::OtherKey, QString("key %1 in %2").arg(key).arg(Describe(field))};
}

Event WindowMonkey::PressEnter() {
    const std::array<Platform::Edit*, 7> fields = {
        form_.Edit2, form_.Edit3, form_.Edit4, form_.Edit5, form_.Edit6, form_.Edit7, form_.Edit8};
    const std::array<Qt::KeyboardModifiers, 4> modifiers = {Qt::NoModifier, Qt::ShiftModifier,
                                                            Qt::ControlModifier, Qt::AltModifier};
    // One press in five uses the keypad's Enter, and each of the four modifier choices is equally
    // likely, so three presses in four carry a modifier. The description mentions neither.
    std::uniform_int_distribution<std::size_t> whichField(0, fields.size() - 1);
    std::uniform_int_distribution<std::size_t> whichModifier(0, modifiers.size() - 1);
    std::bernoulli_distribution keypad(0.2);
    Platform::Edit* field = fields[whichField(random_)];
    field->setFocus();
    QTest::keyClick(field, keypad(random_) ? Qt::Key_Enter : Qt::Key_Return,
                    modifiers[whichModifier(random_)]);
    return {Action::Enter, QString("Enter in %1").arg(Describe(field))};
}

// Kept apart from PressEnter() so that the event carries its own action: the test counts Enter
// among the drawing commands, but not this one.
Event WindowMonkey::PressEnterInEdit1() {
    form_.Edit1->setFocus();
    QTest::keyClick(form_.Edit1, Qt::Key_Return);
    return {Action::EnterInEdit1, "Enter in Edit1"};
}

Event WindowMonkey::ToggleBox() {
    const std::array<Platform::CheckBox*, 5> boxes = {
        form_.CheckBox1, form_.CheckBox2, form_.CheckBox3, form_.CheckBox4, form_.CheckBox5};
    std::uniform_int_distribution<std::size_t> which(0, boxes.size() - 1);
    std::bernoulli_distribution bySpace(0.3);
    Platform::CheckBox* box = boxes[which(random_)];
    if (bySpace(random_)) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    } else {
        // The click counts on the box's indicator and caption, not on the
        // whole coloured area.
        QStyleOptionButton option;
        // Gives the option the box's own rectangle and state, so the click area comes back in the
        // box's coordinates, which mouseClick expects.
        option.initFrom(box);
        const QRect clickable =
            box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, clickable.center());
    }
    // The box is read after the click or key press, so the text names the state it ended in.
    return {
        Action::ToggleBox,
        QString("toggle %1 to %2").arg(Describe(box)).arg(box->isChecked() ? "ticked" : "cleared")};
}

Event WindowMonkey::ClickDraw() {
    QTest::mouseClick(form_.Button1, Qt::LeftButton);
    return {Action::DrawButton, "click Button1"};
}

Event WindowMonkey::ClickScroll() {
    std::bernoulli_distribution left(0.5);
    Platform::Button* button = left(random_) ? form_.Button2 : form_.Button3;
    QTest::mouseClick(button, Qt::LeftButton);
    return {Action::Scroll, QString("click %1").arg(Describe(button))};
}

Event WindowMonkey::ClickReport() {
    QTest::mouseClick(form_.Button4, Qt::LeftButton);
    return {Action::Report, "click Button4"};
}

Event WindowMonkey::ReleaseMouseOnImage() {
    const std::array<Qt::MouseButton, 3> buttons = {Qt::LeftButton, Qt::RightButton,
                                                    Qt::MiddleButton};
    std::uniform_int_distribution<std::size_t> whichButton(0, buttons.size() - 1);
    // The distribution needs a lower bound no greater than the upper one. An image 670 wide gives
    // 0 to 669; a width of 0 would give -1, which is raised to 0.
    std::uniform_int_distribution<int> x(0, std::max(0, form_.Image1->width() - 1));
    std::uniform_int_distribution<int> y(0, std::max(0, form_.Image1->height() - 1));
    const QPoint at(x(random_), y(random_));
    QTest::mouseClick(form_.Image1, buttons[whichButton(random_)], Qt::NoModifier, at);
    return {Action::MouseUp, QString("mouse up on the image at %1, %2").arg(at.x()).arg(at.y())};
}

Event WindowMonkey::ResizeWindow() {
    // Seven resizes in ten are to ordinary window sizes, two to tiny ones and one to anything up
    // to 4000 x 3000. The tiny heights leave the graph little or no room: with an input panel 117
    // high, even 160 leaves only 43 below it.
    std::discrete_distribution<int> kind({70, 20, 10});
    int width = 0;
    int height = 0;
    switch (kind(random_)) {
        case 0:
            width = std::uniform_int_distribution<int>(300, 1400)(random_);
            height = std::uniform_int_distribution<int>(200, 1000)(random_);
            break;
        case 1:
            width = std::uniform_int_distribution<int>(1, 140)(random_);
            height = std::uniform_int_distribution<int>(1, 160)(random_);
            break;
        default:
            width = std::uniform_int_distribution<int>(1, 4000)(random_);
            height = std::uniform_int_distribution<int>(1, 3000)(random_);
            break;
    }
    form_.resize(width, height);
    // Reports the size asked for; a minimum size set on the window can keep the real one larger.
    return {Action::Resize, QString("resize to %1 x %2").arg(width).arg(height)};
}

}  // namespace Monkey
