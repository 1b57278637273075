// Every bound of the search holds only if each rounded operation is carried
// out in the rounding mode set at run time. A compiler that folds an inexact
// operation on constants at compile time (under round-to-nearest), or merges
// the same operation done under two modes into one, breaks the bounds without
// a sign; then these cases fail. This file is compiled with the options the
// search is compiled with.

#include <gtest/gtest.h>

#include <cfenv>
#include <ostream>

#include "CaseNames.h"
#include "CellBernstein.h"
#include "OutwardInterval.h"

namespace {

using Extremes::Interval;

enum class Operation { kSum, kDifference, kProduct, kQuotient };

struct RoundedCase {
    const char* name;
    Operation operation;
    double a, b;
    // The doubles next below and next above the exact result, which no double
    // equals.
    double down, up;
    // The same operation written with literal operands, which a compiler that
    // ignores the mode folds.
    double (*onLiterals)();
    Interval (*onLiteralIntervals)();
};

const RoundedCase kCases[] = {
    {"Sum", Operation::kSum, 0.1, 0.2, 0x1.3333333333333p-2, 0x1.3333333333334p-2,
     [] { return 0.1 + 0.2; }, [] { return Interval(0.1) + Interval(0.2); }},
    {"Difference", Operation::kDifference, 1.0, 0x1p-60, 0x1.fffffffffffffp-1, 1.0,
     [] { return 1.0 - 0x1p-60; }, [] { return Interval(1.0) - Interval(0x1p-60); }},
    {"Product", Operation::kProduct, 0.1, 3.0, 0x1.3333333333333p-2, 0x1.3333333333334p-2,
     [] { return 0.1 * 3.0; }, [] { return Interval(0.1) * Interval(3.0); }},
    {"Quotient", Operation::kQuotient, 1.0, 3.0, 0x1.5555555555555p-2, 0x1.5555555555556p-2,
     [] { return 1.0 / 3.0; }, [] { return Interval(1.0) / Interval(3.0); }},
};

void PrintTo(const RoundedCase& c, std::ostream* out) {
    *out << c.name;
}

class DownwardRounding {
  public:
    DownwardRounding() : previous_(std::fegetround()) { std::fesetround(FE_DOWNWARD); }
    ~DownwardRounding() { std::fesetround(previous_); }
    DownwardRounding(const DownwardRounding&) = delete;
    DownwardRounding& operator=(const DownwardRounding&) = delete;

  private:
    int previous_;
};

Interval Apply(Operation operation, const Interval& a, const Interval& b) {
    switch (operation) {
        case Operation::kSum:
            return a + b;
        case Operation::kDifference:
            return a - b;
        case Operation::kProduct:
            return a * b;
        case Operation::kQuotient:
            return a / b;
    }
    return Interval::empty();
}

class DirectedRounding : public ::testing::TestWithParam<RoundedCase> {};

TEST_P(DirectedRounding, LiteralOperandsRoundAsTheModeSays) {
    const RoundedCase& c = GetParam();
    double upward = 0, downward = 0;
    {
        const Extremes::UpwardRounding mode;
        upward = c.onLiterals();
    }
    {
        const DownwardRounding mode;
        downward = c.onLiterals();
    }
    EXPECT_EQ(upward, c.up);
    EXPECT_EQ(downward, c.down);
}

TEST_P(DirectedRounding, IntervalOfLiteralsEnclosesTheExactResult) {
    const RoundedCase& c = GetParam();
    const Interval result = c.onLiteralIntervals();
    EXPECT_EQ(result.lower(), c.down);
    EXPECT_EQ(result.upper(), c.up);
}

// The operands come from memory here, so nothing can be folded; a compiler
// that ignores the mode computes the lower and the upper bound once.
TEST_P(DirectedRounding, IntervalOfOperandsEnclosesTheExactResult) {
    const RoundedCase& c = GetParam();
    volatile double a = c.a, b = c.b;
    const Interval result = Apply(c.operation, Interval(double(a)), Interval(double(b)));
    EXPECT_EQ(result.lower(), c.down);
    EXPECT_EQ(result.upper(), c.up);
}

INSTANTIATE_TEST_SUITE_P(Operations, DirectedRounding, ::testing::ValuesIn(kCases),
                         CaseNames::ByName{});

}  // namespace
