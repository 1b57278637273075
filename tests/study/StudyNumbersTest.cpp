// The read-out's values: 17 significant digits, however small the value, so
// that any two doubles read differently.
#include <gtest/gtest.h>

#include "StudyNumbers.h"

namespace {

// Each row pairs a double with the exact text expected of it, and the suite runs the one
// parameterized test once per row. Comparing whole strings also pins trailing zeros and the choice
// between plain and exponent notation.
struct SignificantCase {
    const char* name;
    double value;
    const char* text;
};

class SignificantDigits : public testing::TestWithParam<SignificantCase> {};

TEST_P(SignificantDigits, SeventeenOfThem) {
    EXPECT_EQ(Study::SignificantText(GetParam().value), QString::fromUtf8(GetParam().text));
}

// Zeros before the first nonzero digit do not count: 0.5 gets 17 decimals, 1.5e-5 gets 21. At 17
// digits 0.1 ends in 1, since the nearest double lies slightly above it.
INSTANTIATE_TEST_SUITE_P(
    Values, SignificantDigits,
    testing::Values(SignificantCase{"One", 1.0, "1.0000000000000000"},
                    SignificantCase{"Half", 0.5, "0.50000000000000000"},
                    SignificantCase{"BelowATenth", 0.09375, "0.093750000000000000"},
                    SignificantCase{"ATenth", 0.1, "0.10000000000000001"},
                    SignificantCase{"NegativeDifference", -0.25, "-0.25000000000000000"},
                    SignificantCase{"SmallDifference", 1.5e-5, "0.000015000000000000000"},
                    SignificantCase{"TinyDifference", 1e-20, "9.9999999999999995E-21"},
                    SignificantCase{"Zero", 0.0, "0.0000000000000000"}),
    [](const testing::TestParamInfo<SignificantCase>& info) {
        // The row's name becomes part of the test's name, so it must be unique and purely
        // alphanumeric.
        return std::string(info.param.name);
    });

}  // namespace
