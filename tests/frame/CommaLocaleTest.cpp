// The window where the user's locale writes a comma for the decimal
// separator: the form's own texts (with full stops) and typed commas both
// read, and every number the window writes has a comma.
#include <gtest/gtest.h>

#include <QLocale>

#include "FrameTesting.h"
#include "NoiseUnit.h"
#include "NumberText.h"

using FrameTesting::Click;
using FrameTesting::OpenWindow;
using FrameTesting::PressEnter;
using FrameTesting::Type;
using TestSupport::RecordingBoxes;

namespace {

QString CommaFixed17(double value) {
    return QString::fromStdString(Platform::FormatFixed(value, 17, ","));
}

class CommaLocale : public testing::Test {
  protected:
    // The default locale is process-wide and must be set before a test body opens its window; the
    // destructor puts the C locale back for the tests that follow.
    CommaLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~CommaLocale() override { QLocale::setDefault(QLocale::c()); }

    // A member, so it already records when OpenWindow makes its first draw.
    RecordingBoxes boxes;
};

TEST_F(CommaLocale, WindowOpensDrawnFromTheFormsTexts) {
    const auto form = OpenWindow();
    EXPECT_EQ(boxes.errors, QStringList());
    EXPECT_EQ(form->FLeft, -0.05);
    EXPECT_EQ(form->Edit1->text(), CommaFixed17(NoiseUnit::noise(1.53431, 1.53431, 1.53431)));
}

TEST_F(CommaLocale, FieldsReadACommaOrAFullStop) {
    const auto form = OpenWindow();
    // All four texts mean 1.5: 15,0e-1 is 15 times 0.1 and ,15E1 is 0.15 times 10.
    for (const char* typed : {"1,5", "1.5", " 15,0e-1 ", ",15E1"}) {
        SCOPED_TRACE(typed);
        // Each round expects the same value, so Edit1 is emptied first; otherwise the text of the
        // round before would hide a draw that did not run.
        form->Edit1->clear();
        Type(form->Edit2, QString::fromLatin1(typed));
        PressEnter(form->Edit2);
        EXPECT_EQ(form->Edit1->text(), CommaFixed17(NoiseUnit::noise(1.5, 1.53431, 1.53431)));
    }
    // Full stops do not group thousands: the text is refused and quoted as typed.
    Type(form->Edit2, QStringLiteral("1.000,5"));
    PressEnter(form->Edit2);
    EXPECT_EQ(boxes.errors, QStringList{QStringLiteral("'1.000,5' は浮動小数点数ではありません")});
}

TEST_F(CommaLocale, ScrollingWritesCommasAndReadsThemBack) {
    const auto form = OpenWindow();
    Click(form->Button3);
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("5,05"));
    EXPECT_EQ(form->Edit7->text(), QStringLiteral("10,15"));
    // Right again, then left twice: the start is not reached exactly, because the presses work on
    // rounded numbers and a residue of 7e-16 shows in the text.
    Click(form->Button3);
    Click(form->Button2);
    Click(form->Button2);
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("-0,0500000000000007"));
    EXPECT_EQ(form->FLeft, -0.0500000000000007);
    EXPECT_EQ(form->FRight, 5.05);
    EXPECT_EQ(boxes.errors, QStringList());
}

}  // namespace
