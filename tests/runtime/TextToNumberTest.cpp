// Reading the fields: which texts are numbers, the value they give (with a
// 64-bit significand, then as a stored double), the locale's separator and
// the faults a text can raise.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "RuntimeTestSupport.h"
#include "TextToNumber.h"

namespace {

using Platform::ConversionError;
using Platform::Extended;
using Platform::FloatOverflow;
using Platform::TextToDouble;
using Platform::TextToExtended;
using RuntimeTestSupport::Printable;

// The Arabic decimal separator U+066B: two bytes in UTF-8.
constexpr const char* kTwoByteSeparator = "\xD9\xAB";

struct AcceptedText {
    std::string text;
    std::string separator;
    Extended value;
};

void PrintTo(const AcceptedText& c, std::ostream* os) {
    *os << Printable(c.text) << " with " << Printable(c.separator);
}

// The text spelled out, and the separator where it is not the full stop.
template <typename Case>
std::string TextName(const testing::TestParamInfo<Case>& info) {
    const std::string text = CaseNames::Text(info.param.text);
    if (info.param.separator == ".") return text;
    return CaseNames::Join({text, "With" + CaseNames::Text(info.param.separator)});
}

class AcceptedTextTest : public testing::TestWithParam<AcceptedText> {};

TEST_P(AcceptedTextTest, ReadsTheValue) {
    const auto& [text, separator, value] = GetParam();
    EXPECT_EQ(TextToExtended(text, separator), value) << Printable(text);
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, AcceptedTextTest,
    testing::Values(
        AcceptedText{"1.5", ".", 1.5L}, AcceptedText{"  1.5  ", ".", 1.5L},
        AcceptedText{"+2", ".", 2.0L}, AcceptedText{"-2", ".", -2.0L},
        AcceptedText{"007", ".", 7.0L}, AcceptedText{"1e-3", ".", 1e-3L},
        AcceptedText{"2E3", ".", 2000.0L}, AcceptedText{"1.5e+2", ".", 150.0L},
        AcceptedText{".5", ".", 0.5L}, AcceptedText{"5.", ".", 5.0L},
        AcceptedText{"-.25", ".", -0.25L},
        // An exponent mark without digits counts as exponent 0.
        AcceptedText{"1e", ".", 1.0L}, AcceptedText{"1e+", ".", 1.0L},
        AcceptedText{"3E-", ".", 3.0L},
        // A lone separator reads 0, with or without a sign or an exponent.
        AcceptedText{".", ".", 0.0L}, AcceptedText{" -. ", ".", 0.0L},
        AcceptedText{".e5", ".", 0.0L},
        // The locale's separator, one or more bytes, replaces the full stop.
        AcceptedText{"1,5", ",", 1.5L}, AcceptedText{",", ",", 0.0L},
        AcceptedText{std::string("1") + kTwoByteSeparator + "5", kTwoByteSeparator, 1.5L},
        AcceptedText{std::string("-") + kTwoByteSeparator + "5e1", kTwoByteSeparator, -5.0L}),
    TextName<AcceptedText>);

struct RefusedText {
    std::string text;
    std::string separator;
};

void PrintTo(const RefusedText& c, std::ostream* os) {
    *os << Printable(c.text) << " with " << Printable(c.separator);
}

class RefusedTextTest : public testing::TestWithParam<RefusedText> {};

TEST_P(RefusedTextTest, RaisesConversionErrorQuotingTheTextAsTyped) {
    const auto& [text, separator] = GetParam();
    try {
        TextToExtended(text, separator);
        FAIL() << Printable(text) << " was read as a number";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.what(), RuntimeTestSupport::NotANumber(text));
        EXPECT_EQ(error.text(), text);
    }
    EXPECT_THROW(TextToDouble(text, separator), ConversionError);
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, RefusedTextTest,
    testing::Values(RefusedText{"", "."}, RefusedText{"   ", "."}, RefusedText{"abc", "."},
                    RefusedText{" abc ", "."}, RefusedText{"-", "."}, RefusedText{"+", "."},
                    RefusedText{"e5", "."}, RefusedText{"-e", "."}, RefusedText{"--1", "."},
                    RefusedText{"+-1", "."}, RefusedText{"- 1", "."}, RefusedText{"1 2", "."},
                    RefusedText{"1..2", "."}, RefusedText{"1.2.3", "."}, RefusedText{"1e5.5", "."},
                    RefusedText{"1e5e5", "."}, RefusedText{"1e++5", "."}, RefusedText{"1e 5", "."},
                    RefusedText{"1,5", "."}, RefusedText{"1_000", "."}, RefusedText{"nan", "."},
                    RefusedText{"inf", "."}, RefusedText{"-Infinity", "."},
                    RefusedText{"0x10", "."},
                    // Only spaces are blanks.
                    RefusedText{"\t1", "."}, RefusedText{"1\n", "."},
                    // Full-width digits are not digits.
                    RefusedText{"\xEF\xBC\x91", "."},
                    // With another separator the full stop is just a foreign character.
                    RefusedText{"1.5", ","}, RefusedText{"1,5,0", ","},
                    RefusedText{"1\xD9", kTwoByteSeparator}),
    TextName<RefusedText>);

// A second separator, as the window reads its fields in a comma locale: either
// one stands for the decimal separator, but a text still holds one at most.
struct TwoSeparators {
    const char* name;
    std::string text;
    std::string separator;
    std::optional<Extended> value;  // none when refused
};

void PrintTo(const TwoSeparators& c, std::ostream* os) {
    *os << Printable(c.text) << " with " << Printable(c.separator) << " or \".\"";
}

class TwoSeparatorsTest : public testing::TestWithParam<TwoSeparators> {};

TEST_P(TwoSeparatorsTest, ReadEitherSeparatorOnce) {
    const auto& [name, text, separator, value] = GetParam();
    if (value) {
        EXPECT_EQ(TextToExtended(text, separator, "."), *value);
        EXPECT_EQ(TextToDouble(text, separator, "."), static_cast<double>(*value));
    } else {
        EXPECT_THROW(TextToExtended(text, separator, "."), ConversionError);
    }
}

const std::string kTwoByteOneAndAHalf = std::string("1") + kTwoByteSeparator + "5";

INSTANTIATE_TEST_SUITE_P(
    Grammar, TwoSeparatorsTest,
    testing::Values(TwoSeparators{"LocaleComma", "1,5", ",", 1.5L},
                    TwoSeparators{"FullStopBesideComma", "1.5", ",", 1.5L},
                    TwoSeparators{"FormTextWithBlanks", " -0.05 ", ",", -0.05L},
                    TwoSeparators{"SignedComma", "-0,05", ",", -0.05L},
                    TwoSeparators{"LoneFullStop", ".", ",", 0.0L},
                    TwoSeparators{"LoneCommaWithExponent", ",e3", ",", 0.0L},
                    TwoSeparators{"FullStopWithExponent", "2.5E-1", ",", 0.25L},
                    TwoSeparators{"TwoByteSeparator", kTwoByteOneAndAHalf, kTwoByteSeparator, 1.5L},
                    TwoSeparators{"FullStopBesideTwoBytes", "1.5", kTwoByteSeparator, 1.5L},
                    // With the full stop as the locale's own separator nothing changes.
                    TwoSeparators{"FullStopLocale", "1.5", ".", 1.5L},
                    TwoSeparators{"CommaInFullStopLocale", "1,5", ".", std::nullopt},
                    // One separator at most, of either kind.
                    TwoSeparators{"GroupedThousands", "1.000,5", ",", std::nullopt},
                    TwoSeparators{"CommaThenFullStop", "1,5.0", ",", std::nullopt},
                    TwoSeparators{"TwoFullStops", "1..5", ",", std::nullopt},
                    TwoSeparators{"TwoBytesThenFullStop", kTwoByteOneAndAHalf + ".0",
                                  kTwoByteSeparator, std::nullopt},
                    TwoSeparators{"FullStopInExponent", "1.5e.5", ",", std::nullopt}),
    CaseNames::ByName());

// The value is formed correctly rounded to the 64-bit significand, and only
// then rounded to double; the two steps differ from a direct rounding where
// the first lands on a double's halfway point.
struct Formation {
    const char* name;
    std::string text;
    Extended extended;
    double stored;
};

void PrintTo(const Formation& c, std::ostream* os) {
    *os << Printable(c.text);
}

class FormationTest : public testing::TestWithParam<Formation> {};

TEST_P(FormationTest, RoundsToExtendedThenToDouble) {
    const auto& [name, text, extended, stored] = GetParam();
    EXPECT_EQ(TextToExtended(text), extended);
    EXPECT_EQ(TextToDouble(text), stored);
}

// 1 + 2^-64, halfway between 1 and the next extended number.
const std::string kExtendedHalfwayAboveOne =
    "1.0000000000000000000542101086242752217003726400434970855712890625";

INSTANTIATE_TEST_SUITE_P(
    Values, FormationTest,
    testing::Values(
        Formation{"OneTenth", "0.1", 0.1L, 0.1}, Formation{"Minus5_05", "-5.05", -5.05L, -5.05},
        // 2^53 + 1 + 1e-7: the nearest double is 2^53 + 2, but the extended
        // value 2^53 + 1 is a double halfway point and rounds to even.
        Formation{"DoubleRoundingAboveTwoTo53", "9007199254740993.0000001", 9007199254740993.0L,
                  9007199254740992.0},
        // An exact halfway text rounds to even; a 1 ten thousand digits
        // further on tips it up, so no digit may be dropped.
        Formation{"HalfwayRoundsToEven", kExtendedHalfwayAboveOne, 1.0L, 1.0},
        Formation{"FarDigitTipsHalfwayUp",
                  kExtendedHalfwayAboveOne + std::string(10'000, '0') + "1", 1.0L + 0x1p-63L, 1.0},
        // A 1 preceded by ten thousand zeros, moved back by the exponent.
        Formation{"TenThousandZerosThenExponent", "0." + std::string(9'999, '0') + "1e10000", 1.0L,
                  1.0},
        // Underflow is no fault: denormals, then zero.
        Formation{"BelowTheDoublesToZero", "1e-400", 1e-400L, 0.0},
        Formation{"ExtendedDenormalToZero", "4e-4951", 4e-4951L, 0.0},
        Formation{"HugeNegativeExponent", "1e-99999999999999999999", 0.0L, 0.0},
        Formation{"ZeroWithHugeExponent", "0e99999999999999999999", 0.0L, 0.0},
        Formation{"LargestDouble", "1.7976931348623157e308", 1.7976931348623157e308L, DBL_MAX}),
    CaseNames::ByName());

TEST(TextToNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(TextToExtended("-0")));
    EXPECT_TRUE(std::signbit(TextToDouble("-0e-5000")));
    EXPECT_FALSE(std::signbit(TextToDouble("0")));
}

TEST(TextToNumber, BeyondTheExtendedRangeIsAConversionError) {
    for (const std::string text :
         {"1e5000", "-1e4933", "1.18973149535723176509e4932", "1e99999999999999999999"}) {
        EXPECT_THROW(TextToExtended(text), ConversionError) << text;
    }
    EXPECT_EQ(TextToExtended("1.18973149535723176502e4932"), LDBL_MAX);
}

TEST(TextToNumber, BeyondTheDoubleRangeOverflowsWhereItIsStored) {
    for (const std::string text : {"1e400", "-1e400", "1.7976931348623159e308"}) {
        EXPECT_NO_THROW(TextToExtended(text)) << text;
        try {
            TextToDouble(text);
            FAIL() << text << " was stored";
        } catch (const FloatOverflow& fault) {
            EXPECT_EQ(fault.what(), RuntimeTestSupport::kOverflow);
        }
    }
}

TEST(TextToNumber, ReadsLongTexts) {
    EXPECT_EQ(TextToDouble("  " + std::string(100'000, '0') + "2.5" + std::string(100'000, '0')),
              2.5);
    EXPECT_EQ(TextToExtended("1" + std::string(300, '0')), 1e300L);
    EXPECT_THROW(TextToDouble("1" + std::string(5'000, '0')), ConversionError);
}

}  // namespace
