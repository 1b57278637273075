/*
 * Converts between floating point and exact rationals, and rounds a rational outward by comparing
 * candidate doubles exactly.
 */
#include "Rationals.h"

#include <cmath>
#include <limits>

namespace Distribution {

Rational ExactRational(long double value) {
    if (value == 0) return 0;
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    // The fraction lies in [0.5, 1), so the scaled value fits 64 bits. For 1.5 it is 0.75 * 2^64
    // with exponent 1 - 64 = -63, giving 1.5 again.
    const auto significand = static_cast<unsigned long long>(std::ldexp(fraction, 64));
    exponent -= 64;
    const Rational power = Rational(boost::multiprecision::cpp_int(1) << std::abs(exponent));
    const Rational magnitude =
        exponent >= 0 ? Rational(significand) * power : Rational(significand) / power;
    return value < 0 ? Rational(-magnitude) : magnitude;
}

double DoubleBelow(const Rational& value) {
    // The conversion may land on either side of the value; the loop steps down until the double is
    // not above it.
    double d = static_cast<double>(value);
    while (ExactRational(d) > value)
        d = std::nextafter(d, -std::numeric_limits<double>::infinity());
    return d;
}

double DoubleAbove(const Rational& value) {
    double d = static_cast<double>(value);
    while (ExactRational(d) < value) d = std::nextafter(d, std::numeric_limits<double>::infinity());
    return d;
}

Rational Gamma64(std::uint64_t n) {
    const Rational nu = Rational(n) / Rational(boost::multiprecision::cpp_int(1) << 64);
    return nu / (1 - nu);
}

}  // namespace Distribution
