#pragma once

// Polynomials with integer coefficients and their Bernstein coefficients as
// integers over a common denominator: the exact weights from which the
// searches build their bounds.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace Extremes::IntegerPolynomial {

// Coefficients lowest first.
using Polynomial = std::vector<std::int64_t>;

inline Polynomial Multiply(const Polynomial& a, const Polynomial& b) {
    Polynomial product(a.size() + b.size() - 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
    return product;
}

inline Polynomial Subtract(const Polynomial& a, const Polynomial& b) {
    Polynomial difference(std::max(a.size(), b.size()), 0);
    for (std::size_t i = 0; i < a.size(); ++i) difference[i] += a[i];
    for (std::size_t i = 0; i < b.size(); ++i) difference[i] -= b[i];
    return difference;
}

inline Polynomial Derivative(const Polynomial& p) {
    Polynomial slope(std::max<std::size_t>(p.size(), 2) - 1, 0);
    for (std::size_t i = 1; i < p.size(); ++i) slope[i - 1] = p[i] * std::int64_t(i);
    return slope;
}

// p(s + shift), by Horner's scheme on polynomials.
inline Polynomial Shifted(const Polynomial& p, std::int64_t shift) {
    Polynomial result = {0};
    for (std::size_t i = p.size(); i-- > 0;) {
        result = Multiply(result, {shift, 1});
        result[0] += p[i];
    }
    return result;
}

inline std::int64_t Binomial(int n, int k) {
    std::int64_t value = 1;
    for (int i = 1; i <= k; ++i) value = value * (n - k + i) / i;
    return value;
}

// The least common multiple of the binomials of degree n: the Bernstein
// coefficients of an integer polynomial are integers over it.
inline std::int64_t BernsteinDenominator(int n) {
    std::int64_t lcm = 1;
    for (int i = 0; i <= n; ++i) lcm = std::lcm(lcm, Binomial(n, i));
    return lcm;
}

// Bernstein coefficients of degree n times BernsteinDenominator(n):
// b_k = sum over i <= k of C(k, i) / C(n, i) a_i.
inline std::vector<std::int64_t> BernsteinNumerators(const Polynomial& p, int n) {
    const std::int64_t denominator = BernsteinDenominator(n);
    std::vector<std::int64_t> numerators(n + 1, 0);
    for (int k = 0; k <= n; ++k)
        for (int i = 0; i <= k && i < int(p.size()); ++i)
            numerators[k] += Binomial(k, i) * (denominator / Binomial(n, i)) * p[i];
    return numerators;
}

}  // namespace Extremes::IntegerPolynomial
