#pragma once

// Arithmetic with a 64-bit significand, and the checked steps where a value
// leaves it: stored as a double, truncated or rounded to an integer, divided.
// Each check raises the fault the user is shown instead of letting an
// infinity or a NaN travel on.

#include <cmath>
#include <cstdint>
#include <limits>

#include "FloatFault.h"

namespace Platform {

// x86-64 long double: the x87 extended format, 64-bit significand, rounding to
// nearest even.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "intermediates need a 64-bit significand (x86-64 long double)");

inline constexpr Extended kTwoTo63 = 9223372036854775808.0L;

// Rounds to double where a value is stored or handed on. A finite value that
// rounds beyond the double range is an overflow.
inline double StoreDouble(Extended value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && !std::isinf(value)) [[unlikely]]
        RaiseOverflow();
    return stored;
}

// Rounds to double where the value is known to lie far inside the double range
// (noise internals: even the extrapolated values of negative coordinates stay
// below a million).
inline constexpr double RoundToDouble(Extended value) { return static_cast<double>(value); }

// Truncation toward zero into a signed 64-bit integer; a value with no such
// integer part (magnitude 2^63 or more, infinite, NaN) is an invalid operation.
inline std::int64_t TruncToInt64(Extended value) {
    if (!(value >= -kTwoTo63 && value < kTwoTo63)) [[unlikely]]
        RaiseInvalidOperation();
    return static_cast<std::int64_t>(value);
}

// The same for a double; the hardware truncates a double directly.
inline std::int64_t TruncToInt64(double value) {
    if (!(value >= -0x1p63 && value < 0x1p63)) [[unlikely]]
        RaiseInvalidOperation();
    return static_cast<std::int64_t>(value);
}

// Rounding to the nearest integer, halves to the even neighbour, into a signed
// 64-bit integer; the rounded value must fit.
inline std::int64_t RoundToInt64(Extended value) {
    const Extended rounded = std::nearbyint(value);
    if (!(rounded >= -kTwoTo63 && rounded < kTwoTo63)) [[unlikely]]
        RaiseInvalidOperation();
    return static_cast<std::int64_t>(rounded);
}

// Division with the two faults a division can raise: 0/0 (and anything over
// zero that is not a number) is invalid, any other value over zero divides by
// zero. The quotient keeps its 64-bit significand.
inline Extended Divide(Extended dividend, Extended divisor) {
    if (divisor == 0) [[unlikely]] {
        if (dividend == 0 || std::isnan(dividend))
            RaiseInvalidOperation();
        RaiseDivisionByZero();
    }
    const Extended quotient = dividend / divisor;
    if (std::isnan(quotient)) [[unlikely]]
        RaiseInvalidOperation();
    return quotient;
}

// Ordered comparisons: a NaN operand is an invalid operation, never a silent
// "false".
inline void RequireOrdered(Extended a, Extended b) {
    if (std::isnan(a) || std::isnan(b)) [[unlikely]]
        RaiseInvalidOperation();
}
inline bool Less(Extended a, Extended b) { return RequireOrdered(a, b), a < b; }
inline bool Greater(Extended a, Extended b) { return RequireOrdered(a, b), a > b; }
inline bool GreaterOrEqual(Extended a, Extended b) { return RequireOrdered(a, b), a >= b; }
inline bool LessOrEqual(Extended a, Extended b) { return RequireOrdered(a, b), a <= b; }

}  // namespace Platform
