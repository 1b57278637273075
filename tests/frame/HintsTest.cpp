// The hints shown while the pointer rests on a control: one short English
// line on every control the form gives none, and the form's own hint on "A".
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "ControlHints.h"
#include "FrameTesting.h"

using FrameTesting::OpenWindow;

namespace {

// The hint that appears after the pointer has rested on the control's middle.
QString ShownHint(QWidget* control) {
    QToolTip::hideText();
    const QPoint middle = control->rect().center();
    QHelpEvent rest(QEvent::ToolTip, middle, control->mapToGlobal(middle));
    QApplication::sendEvent(control, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

bool OneShortEnglishLine(const QString& text) {
    constexpr int kShortLine = 80;
    if (text.isEmpty() || text.size() > kShortLine) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

TEST(Hints, EveryControlTheFormLeavesBareShowsOneShortEnglishLine) {
    const auto form = OpenWindow();
    QWidget* const bare[] = {form->Edit2,     form->Edit3,     form->Edit4,     form->Edit5,
                             form->Edit6,     form->Edit7,     form->Edit8,     form->Edit1,
                             form->Button1,   form->Button2,   form->Button3,   form->CheckBox1,
                             form->CheckBox2, form->CheckBox3, form->CheckBox4, form->CheckBox5,
                             form->Image1};
    QStringList seen;
    for (QWidget* control : bare) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QString hint = ShownHint(control);
        EXPECT_TRUE(OneShortEnglishLine(hint)) << hint.toStdString();
        EXPECT_FALSE(seen.contains(hint)) << hint.toStdString();
        seen << hint;
    }
    EXPECT_EQ(ShownHint(form->Image1), Frame::kGraphHint);
    EXPECT_EQ(ShownHint(form->Button4), QStringLiteral("現在のノイズの範囲を計算する。"));
}

}  // namespace
