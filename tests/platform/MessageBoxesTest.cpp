/*
 * Checks the two text helpers of the message boxes against tables of given and expected strings:
 * one ends an error text with a full stop, the other turns mixed line endings into single line
 * feeds.
 */
#include <gtest/gtest.h>

#include <QString>

#include "MessageBoxes.h"

namespace {

struct TextCase {
    QString given;
    QString shown;
};

TEST(ErrorBoxTextTest, AddsAFullStopOnlyWhenMissing) {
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

// Both orders of the pair count as one break, matched from the left: in \n\n\r the first \n stands
// alone and \n\r follows, which makes two.
TEST(MessageBoxDisplayTextTest, EachLineEndingIsOneLineBreak) {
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
