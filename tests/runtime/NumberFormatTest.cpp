// Writing numbers: the general 15-digit format (scroll texts, range report)
// and the fixed formats with 17 and 3 decimals (value at the point, the
// coordinate read-out). Both start from the value taken to 18 significant
// digits, which makes them differ now and then from a correctly rounded
// printf; the cases below marked so show that difference.

#include <gtest/gtest.h>

#include <cfloat>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "NumberFormat.h"

namespace {

using Platform::FormatFixed;
using Platform::FormatGeneral;

struct GeneralCase {
    double value;
    std::string text;
};

void PrintTo(const GeneralCase& c, std::ostream* os) {
    *os << std::setprecision(17) << c.value;
}

class GeneralFormatTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFormatTest, WritesFifteenSignificantDigits) {
    const auto& [value, text] = GetParam();
    EXPECT_EQ(FormatGeneral(value), text) << std::hexfloat << value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, GeneralFormatTest,
    testing::Values(GeneralCase{0.0, "0"}, GeneralCase{-0.0, "0"}, GeneralCase{1.0, "1"},
                    GeneralCase{-0.5, "-0.5"}, GeneralCase{100.0, "100"}, GeneralCase{5.05, "5.05"},
                    GeneralCase{10.15, "10.15"}, GeneralCase{123456.7, "123456.7"},
                    GeneralCase{0.1 + 0.2, "0.3"}, GeneralCase{1.0 / 3, "0.333333333333333"},
                    GeneralCase{2.0 / 3, "0.666666666666667"},
                    // Plain from 1e-4 up to below 1e15, judged on the rounded value.
                    GeneralCase{1e-4, "0.0001"},
                    GeneralCase{0.00012345678901234568, "0.000123456789012346"},
                    GeneralCase{9.99999999999999e-5, "9.99999999999999E-5"},
                    GeneralCase{9.999999999999995e-5, "0.0001"}, GeneralCase{5e-5, "5E-5"},
                    GeneralCase{1e14, "100000000000000"}, GeneralCase{1e15, "1E15"},
                    GeneralCase{999999999999999.5, "1E15"},
                    GeneralCase{1234567890123456.0, "1.23456789012346E15"},
                    GeneralCase{123456789012345678.0, "1.23456789012346E17"},
                    GeneralCase{1e20, "1E20"}, GeneralCase{1.5e-7, "1.5E-7"},
                    GeneralCase{-1.5e-7, "-1.5E-7"}, GeneralCase{-2.5e-300, "-2.5E-300"},
                    GeneralCase{5e-324, "4.94065645841247E-324"},
                    GeneralCase{DBL_MAX, "1.79769313486232E308"},
                    // The sixteenth digit of the exact value is 4, followed by 9s that
                    // an 18-digit step would round up into a 5: the magnitude is not
                    // rounded up.
                    GeneralCase{0.1087339700215465, "0.108733970021546"},
                    GeneralCase{0.7299696339194095, "0.729969633919409"},
                    GeneralCase{-38.50120341587035, "-38.5012034158703"},
                    GeneralCase{121.2866207689205, "121.28662076892"}),
    [](const testing::TestParamInfo<GeneralCase>& info) {
        return CaseNames::Number(info.param.value);
    });

struct FixedCase {
    double value;
    int decimals;
    std::string text;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << std::setprecision(17) << c.value << " to " << c.decimals << " decimals";
}

class FixedFormatTest : public testing::TestWithParam<FixedCase> {};

std::string FixedName(const testing::TestParamInfo<FixedCase>& info) {
    return CaseNames::Join(
        {CaseNames::Number(info.param.value), CaseNames::Number(info.param.decimals) + "decimals"});
}

TEST_P(FixedFormatTest, WritesExactlyTheDecimals) {
    const auto& [value, decimals, text] = GetParam();
    EXPECT_EQ(FormatFixed(value, decimals), text) << std::hexfloat << value;
}

INSTANTIATE_TEST_SUITE_P(
    SeventeenDecimals, FixedFormatTest,
    testing::Values(FixedCase{0.5, 17, "0.50000000000000000"},
                    FixedCase{0.1, 17, "0.10000000000000001"},
                    FixedCase{-0.0, 17, "0.00000000000000000"},
                    FixedCase{-1e-300, 17, "0.00000000000000000"},
                    // Digits past the eighteenth significant one are zeros (printf: ...307).
                    FixedCase{123.456, 17, "123.45600000000000300"},
                    // Eighteenth digit 4 in the exact value, 5 after the 18-digit step:
                    // rounded up (printf: ...374 and ...747).
                    FixedCase{0.6509344730398537, 17, "0.65093447303985375"},
                    FixedCase{0.18072637992393747, 17, "0.18072637992393748"}),
    FixedName);

INSTANTIATE_TEST_SUITE_P(
    ThreeDecimals, FixedFormatTest,
    testing::Values(FixedCase{2.5, 3, "2.500"}, FixedCase{-0.05, 3, "-0.050"},
                    FixedCase{0.0, 3, "0.000"}, FixedCase{0.4755, 3, "0.475"},
                    FixedCase{0.9995, 3, "1.000"}, FixedCase{-0.9996, 3, "-1.000"},
                    FixedCase{-0.0005, 3, "-0.001"},
                    // Rounding to zero drops the minus sign.
                    FixedCase{-4e-4, 3, "0.000"},
                    // Just below a half at the fourth decimal, a half after the 18-digit
                    // step: rounded away from zero (printf: 0.019 and 0.249).
                    FixedCase{0.0195, 3, "0.020"}, FixedCase{0.2495, 3, "0.250"},
                    // Plain notation at any magnitude: 18 digits, then zeros.
                    FixedCase{1e300, 3, "100000000000000005" + std::string(283, '0') + ".000"}),
    FixedName);

INSTANTIATE_TEST_SUITE_P(NoDecimals, FixedFormatTest,
                         testing::Values(FixedCase{2.5, 0, "3"}, FixedCase{-0.4, 0, "0"},
                                         FixedCase{1e17 + 16, 0, "100000000000000016"}),
                         FixedName);

TEST(NumberFormat, WritesTheLocaleSeparator) {
    const std::string twoByteSeparator = "\xD9\xAB";
    EXPECT_EQ(FormatGeneral(1.5, ","), "1,5");
    EXPECT_EQ(FormatGeneral(-1.5e-7, ","), "-1,5E-7");
    EXPECT_EQ(FormatGeneral(1e-4, twoByteSeparator), "0" + twoByteSeparator + "0001");
    EXPECT_EQ(FormatFixed(-0.05, 3, ","), "-0,050");
    EXPECT_EQ(FormatFixed(0.5, 17, twoByteSeparator), "0" + twoByteSeparator + "50000000000000000");
}

TEST(NumberFormat, NonFiniteValuesAreInvalidOperations) {
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(FormatGeneral(value), Platform::InvalidOperation);
        EXPECT_THROW(FormatFixed(value, 3), Platform::InvalidOperation);
    }
}

}  // namespace
