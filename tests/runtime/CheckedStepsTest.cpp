// The checked steps where a value leaves the 64-bit significand: storing as a
// double, truncating and rounding to a 64-bit integer, dividing, comparing;
// and the messages the user reads for each fault.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "Extended.h"
#include "RuntimeTestSupport.h"

namespace {

using Platform::Extended;
using Platform::InvalidOperation;

// Probes the arithmetic helpers at and just past their limits, so an off-by-one bound or a detour
// through double shows up. The in-range conversions run from tables of IntegerCase, whose value
// also supplies the test name and failure text, while the out-of-range ones are plain tests that
// expect a fault type. A last table defers each faulting call in a function object, so the test
// body can catch the fault and compare its message with the bytes in RuntimeTestSupport. The tests
// share constants but no mutable state, so their order does not matter.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

struct IntegerCase {
    Extended value;
    std::int64_t expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of IntegerCase.
// 21 significant digits are enough to tell neighbouring 64-bit significands apart.
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << std::setprecision(21) << c.value;
}

// The value alone forms the name, so listing one value twice in an instantiation would produce
// duplicate test names, which gtest rejects.
std::string ValueName(const testing::TestParamInfo<IntegerCase>& info) {
    return CaseNames::Number(info.param.value);
}

class TruncToInt64Test : public testing::TestWithParam<IntegerCase> {};

TEST_P(TruncToInt64Test, TruncatesTowardZero) {
    EXPECT_EQ(Platform::TruncToInt64(GetParam().value), GetParam().expected);
}

// The negative cases separate truncation from floor: -2.9 must give -2, not -3. 2^63 - 1 needs 63
// significant bits, so it is exact here, whereas a double would round it up to 2^63, outside the
// integer range.
INSTANTIATE_TEST_SUITE_P(InRange, TruncToInt64Test,
                         testing::Values(IntegerCase{2.9L, 2}, IntegerCase{-2.9L, -2},
                                         IntegerCase{-0.5L, 0}, IntegerCase{-0x1p63L, kInt64Min},
                                         IntegerCase{0x1p63L - 1, kInt64Max}),
                         ValueName);

class RoundToInt64Test : public testing::TestWithParam<IntegerCase> {};

TEST_P(RoundToInt64Test, RoundsHalvesToEven) {
    EXPECT_EQ(Platform::RoundToInt64(GetParam().value), GetParam().expected);
}

// 0.5 to 0 and 2.5 to 2 rule out rounding halves away from zero; 1.5 to 2 rules out truncation.
INSTANTIATE_TEST_SUITE_P(InRange, RoundToInt64Test,
                         testing::Values(IntegerCase{0.5L, 0}, IntegerCase{1.5L, 2},
                                         IntegerCase{2.5L, 2}, IntegerCase{-0.5L, 0},
                                         IntegerCase{-1.5L, -2}, IntegerCase{2.4L, 2},
                                         IntegerCase{-2.6L, -3}, IntegerCase{-0x1p63L, kInt64Min},
                                         IntegerCase{0x1p63L - 1, kInt64Max}),
                         ValueName);

TEST(CheckedSteps, ValuesWithoutAnInt64PartAreInvalidOperations) {
    // The first two values are the nearest integers outside the range on either side: 2^63 is one
    // above the maximum and -2^63 - 1 one below the minimum.
    for (const Extended value : {0x1p63L, -0x1p63L - 1, 1e30L, kInfinity, -kInfinity, kNaN}) {
        EXPECT_THROW(Platform::TruncToInt64(value), InvalidOperation) << value;
        EXPECT_THROW(Platform::RoundToInt64(value), InvalidOperation) << value;
    }
    // 2^63 - 0.5 is not an extended number; 2^63 - 0.25 is not either, but
    // the largest below 2^63 rounds to itself and fits.
    EXPECT_EQ(Platform::TruncToInt64(-0x1p63), kInt64Min);
    // Doubles just below 2^63 are 1024 apart, so this is the largest one that fits; 2^63 - 1024
    // equals the maximum 2^63 - 1 less 1023.
    EXPECT_EQ(Platform::TruncToInt64(0x1p63 - 1024), kInt64Max - 1023);
    EXPECT_THROW(Platform::TruncToInt64(0x1p63), InvalidOperation);
    EXPECT_THROW(Platform::TruncToInt64(std::numeric_limits<double>::quiet_NaN()),
                 InvalidOperation);
}

TEST(CheckedSteps, StoreDoubleOverflowsOnlyBeyondTheDoubleRange) {
    EXPECT_EQ(Platform::StoreDouble(Extended{DBL_MAX}), DBL_MAX);
    // Below the halfway point to 2^1024 the value still rounds to the largest double.
    EXPECT_EQ(Platform::StoreDouble(Extended{DBL_MAX} + 0x1p969L), DBL_MAX);
    // 1e-400 is nonzero as an extended number but far below the smallest double denormal, about
    // 4.9e-324.
    EXPECT_EQ(Platform::StoreDouble(1e-400L), 0.0);  // underflow is no fault
    // DBL_MAX is 2^1024 - 2^971, so adding 2^970 lands exactly halfway to 2^1024. The tie goes to
    // the even neighbour, 2^1024, which no double holds.
    for (const Extended value : {Extended{DBL_MAX} + 0x1p970L, 1e400L, -1e400L}) {
        EXPECT_THROW(Platform::StoreDouble(value), Platform::FloatOverflow) << value;
    }
}

TEST(CheckedSteps, DivideKeepsTheSignificandAndRaisesItsFaults) {
    EXPECT_EQ(Platform::Divide(1.0L, 3.0L), 1.0L / 3.0L);
    // Guards against a quotient computed in double and widened afterwards, which would lose the
    // low bits of 1/3.
    EXPECT_NE(Platform::Divide(1.0L, 3.0L), Extended{1.0 / 3.0});
    EXPECT_THROW(Platform::Divide(1.0L, 0.0L), Platform::DivisionByZero);
    EXPECT_THROW(Platform::Divide(-1.0L, -0.0L), Platform::DivisionByZero);
    EXPECT_THROW(Platform::Divide(0.0L, 0.0L), InvalidOperation);
    // A NaN dividend takes precedence over the zero divisor, so testing the divisor for zero first
    // would report the wrong fault.
    EXPECT_THROW(Platform::Divide(kNaN, 0.0L), InvalidOperation);
    EXPECT_THROW(Platform::Divide(kInfinity, kInfinity), InvalidOperation);
}

TEST(CheckedSteps, ComparingANaNIsAnInvalidOperation) {
    EXPECT_TRUE(Platform::Less(1.0L, 2.0L));
    EXPECT_FALSE(Platform::Greater(1.0L, 2.0L));
    EXPECT_TRUE(Platform::GreaterOrEqual(2.0L, 2.0L));
    EXPECT_TRUE(Platform::LessOrEqual(2.0L, 2.0L));
    // The built-in operators would quietly return false here. The NaN stands on the left, on the
    // right and on both sides, so checking one operand is not enough.
    EXPECT_THROW(Platform::Less(kNaN, 1.0L), InvalidOperation);
    EXPECT_THROW(Platform::Greater(1.0L, kNaN), InvalidOperation);
    EXPECT_THROW(Platform::GreaterOrEqual(kNaN, kNaN), InvalidOperation);
    EXPECT_THROW(Platform::LessOrEqual(1.0L, kNaN), InvalidOperation);
}

// The message is a view that owns nothing, so it must point at storage that outlives the test run,
// as the constants in RuntimeTestSupport do; a temporary string would dangle.
struct FaultCase {
    std::string name;
    std::function<void()> raise;
    std::string_view message;
};

class FaultMessageTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultMessageTest, CarriesTheUsersMessage) {
    try {
        GetParam().raise();
        // FAIL records the failure and returns, so a call that raises nothing cannot pass
        // silently.
        FAIL() << "nothing raised";
    } catch (const Platform::Fault& fault) {
        // Comparing against a string_view checks the characters, not pointer identity.
        EXPECT_EQ(fault.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultMessageTest,
    testing::Values(FaultCase{"InvalidOperation", [] { Platform::RaiseInvalidOperation(); },
                              RuntimeTestSupport::kInvalidOperation},
                    FaultCase{"DivisionByZero", [] { Platform::Divide(1.0L, 0.0L); },
                              RuntimeTestSupport::kDivisionByZero},
                    FaultCase{"Overflow", [] { Platform::StoreDouble(1e400L); },
                              RuntimeTestSupport::kOverflow}),
    CaseNames::ByName());

TEST(FaultMessages, ConversionErrorQuotesTheTextVerbatim) {
    // The samples cover an empty text, blanks that must not be trimmed, a format specifier that
    // must not be expanded, and a three-byte UTF-8 character that must stay whole.
    for (const std::string text : {"", "  abc ", "%s", "\xE3\x81\x82"}) {
        const Platform::ConversionError error(text);
        EXPECT_EQ(error.what(), RuntimeTestSupport::NotANumber(text));
        EXPECT_EQ(error.text(), text);
    }
}

}  // namespace
