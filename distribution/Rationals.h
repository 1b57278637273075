#pragma once

// Exact rationals and the doubles that enclose them.

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>

namespace Distribution {

using Rational = boost::multiprecision::cpp_rational;

// The exact value of a long double (or of a double converted to one).
Rational ExactRational(long double value);

// The largest double at or below, the smallest at or above a rational.
double DoubleBelow(const Rational& value);
double DoubleAbove(const Rational& value);

// gamma_n = n u / (1 - n u) with u = 2^-64: the relative error bound of a
// chain of n roundings to a 64-bit significand.
Rational Gamma64(std::uint64_t n);

}  // namespace Distribution
