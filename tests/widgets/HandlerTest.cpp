/*
 * Runs lambdas, most of them throwing, through RunHandler while RecordingBoxes collects the texts.
 * That the checks after each call run at all shows that no exception gets out.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "FloatFault.h"
#include "HandlerRunner.h"
#include "RecordingBoxes.h"

using Platform::RunHandler;

namespace {

TEST(RunHandlerTest, FaultStopsTheHandlerAndShowsItsExactMessageOnce) {
    TestSupport::RecordingBoxes boxes;
    int steps = 0;
    RunHandler([&] {
        ++steps;
        throw Platform::ConversionError("1,5");
        // The throw skips this, which is what the count of 1 shows.
        ++steps;
    });
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(boxes.errors, QStringList{"'1,5' は浮動小数点数ではありません"});
}

// A text pasted with a NUL byte in it is quoted whole, not cut at the NUL.
TEST(RunHandlerTest, ConversionErrorShowsTheWholeTextPastANulByte) {
    TestSupport::RecordingBoxes boxes;
    // The length is given because a std::string made from the pointer alone would stop at the NUL
    // and hold just "1".
    const std::string pasted("1\0abc", 5);
    RunHandler([&] { throw Platform::ConversionError(pasted); });
    EXPECT_EQ(boxes.errors, QStringList{QStringLiteral("'1") + QChar(0) +
                                        QStringLiteral("abc' は浮動小数点数ではありません")});
}

TEST(RunHandlerTest, EachKindOfFailureShowsItsOwnText) {
    TestSupport::RecordingBoxes boxes;
    RunHandler([] { Platform::RaiseInvalidOperation(); });
    RunHandler([] { Platform::RaiseDivisionByZero(); });
    RunHandler([] { throw std::runtime_error("library failure"); });
    // A handler that succeeds adds no box, so four calls give three texts.
    RunHandler([] {});
    EXPECT_EQ(boxes.errors, QStringList({"不正な浮動小数点数演算命令", "0 による浮動小数点数除算",
                                         "library failure"}));
}

}  // namespace
