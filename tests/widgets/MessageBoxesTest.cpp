/*
 * Checks the text rules for error and message boxes, first on the string functions alone and then
 * through real modal boxes. The string tests walk tables of input and expected output. The modal
 * test takes the call that opens a box as a parameter, copies the box's state from a timer
 * callback, and compares it after the box has closed. Its widgets need a QApplication to exist
 * first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <optional>
#include <ostream>

#include "CaseNames.h"
#include "MessageBoxes.h"

namespace {

struct TextCase {
    QString given;
    QString shown;
};

TEST(ErrorBoxTextTest, AddsAFullStopOnlyWhenMissing) {
    // Only the last character decides: the stop inside '1.5' doesn't count, and empty text becomes
    // a lone stop.
    const TextCase cases[] = {
        {"不正な浮動小数点数演算命令", "不正な浮動小数点数演算命令."},
        {"'abc' は浮動小数点数ではありません", "'abc' は浮動小数点数ではありません."},
        {"Already stopped.", "Already stopped."},
        {"'1.5' ends in a quote", "'1.5' ends in a quote."},
        {"", "."},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Platform::ErrorBoxText(c.given), c.shown) << c.given.toStdString();
}

TEST(MessageBoxDisplayTextTest, EachLineEndingIsOneLineBreak) {
    // Pairs must be matched from the left with LF CR as one break. Taking CR LF first would split
    // "\n\r\n\r\n\r" into LF, CR LF, CR LF, CR and give four breaks, not three.
    const TextCase cases[] = {
        {"head\n\r\n\r\n\rline\n\r\n\r", "head\n\n\nline\n\n"},
        {"a\r\nb", "a\nb"},
        {"a\nb\rc", "a\nb\nc"},
        {"a\n\n\rb", "a\n\nb"},
        {"a\r\rb", "a\n\nb"},
        {"no break", "no break"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Platform::MessageBoxDisplayText(c.given), c.shown)
            << QString(c.given).replace('\n', "<LF>").replace('\r', "<CR>").toStdString();
}

}  // namespace

namespace {

struct BoxCase {
    const char* name;
    void (*show)(const QString&);
    QString given;
    QMessageBox::Icon icon;
    QString shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class ModalBoxTest : public testing::TestWithParam<BoxCase> {};

// Opens the real modal box, reads it while its loop runs, and closes it.
TEST_P(ModalBoxTest, ShowsTextIconOneOkAndTheApplicationTitle) {
    const BoxCase& c = GetParam();
    Platform::SetApplicationTitle(QStringLiteral("Perlin Noise"));
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool okButton = false;
        Qt::TextFormat format = Qt::AutoText;
        Qt::TextInteractionFlags interaction;
    };
    std::optional<Seen> seen;
    // Queued before the box opens, because show blocks until the box closes; the zero timer fires
    // inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = Seen{box->windowTitle(),
                    box->text(),
                    box->icon(),
                    static_cast<int>(box->buttons().size()),
                    box->button(QMessageBox::Ok) != nullptr,
                    box->textFormat(),
                    box->textInteractionFlags()};
        box->accept();
    });
    c.show(c.given);

    // Stops here if no box was found, before the empty optional is dereferenced.
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->title, "Perlin Noise");
    EXPECT_EQ(seen->text, c.shown);
    EXPECT_EQ(seen->icon, c.icon);
    EXPECT_EQ(seen->buttons, 1);
    EXPECT_TRUE(seen->okButton);
    // Plain text keeps the <b> tags in the message case literal.
    EXPECT_EQ(seen->format, Qt::PlainText);
    EXPECT_TRUE(seen->interaction.testFlag(Qt::TextSelectableByMouse));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ModalBoxTest,
    testing::Values(
        BoxCase{"Error", [](const QString& m) { Platform::CurrentMessageBoxes().ShowError(m); },
                "0 による浮動小数点数除算", QMessageBox::Critical, "0 による浮動小数点数除算."},
        BoxCase{"Message", [](const QString& t) { Platform::CurrentMessageBoxes().ShowMessage(t); },
                "<b>head</b>\n\r\n\rline\n\r", QMessageBox::NoIcon, "<b>head</b>\n\nline\n"}),
    CaseNames::ByName());

}  // namespace
