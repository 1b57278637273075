#include "AxisIntegrals.h"

#include <algorithm>
#include <vector>

namespace Distribution {

namespace {

using Extremes::Generator;

// Polynomials with rational coefficients, lowest first.
using Polynomial = std::vector<Rational>;

Polynomial Multiply(const Polynomial& a, const Polynomial& b) {
    Polynomial product(a.size() + b.size() - 1, Rational(0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
    return product;
}

// p(scale t + shift), by Horner's scheme.
Polynomial Composed(const Polynomial& p, const Rational& scale, const Rational& shift) {
    Polynomial result = {Rational(0)};
    for (std::size_t i = p.size(); i-- > 0;) {
        result = Multiply(result, {shift, scale});
        result[0] += p[i];
    }
    return result;
}

Rational Integral(const Polynomial& p, const Rational& lo, const Rational& hi) {
    Rational sum = 0;
    for (std::size_t i = p.size(); i-- > 0;) {
        // The antiderivative's coefficient of t^(i+1) is p[i] / (i + 1).
        Rational powerHi = 1, powerLo = 1;
        for (std::size_t n = 0; n <= i; ++n) powerHi *= hi, powerLo *= lo;
        sum += p[i] / Rational(int(i + 1)) * (powerHi - powerLo);
    }
    return sum;
}

Polynomial Fade(Generator generator) {
    if (generator == Generator::Improved2002) return {0, 0, 0, 10, -15, 6};
    return {0, 0, 3, -2};
}

// The piece on u in [0, 1] (right) or [-1, 0] (left): W(u) = 1 - fade(|u|),
// V(u) = u W(u).
Polynomial PieceOn(Generator generator, Piece piece, bool right) {
    Polynomial w = Composed(Fade(generator), right ? 1 : -1, 0);
    for (Rational& c : w) c = -c;
    w[0] += 1;
    return piece == Piece::W ? w : Multiply(w, {0, 1});
}

// The integral over [lo, hi] of A(t - shiftA) times B(scale t - shiftB), each
// zero outside its support |.| <= 1.
Rational ProductIntegral(Generator generator, Piece a, const Rational& shiftA, Piece b,
                         const Rational& scale, const Rational& shiftB, const Rational& lo,
                         const Rational& hi) {
    Rational sum = 0;
    for (const bool rightA : {false, true}) {
        // t - shiftA in [-1, 0] or [0, 1].
        const Rational aLo = shiftA + (rightA ? 0 : -1), aHi = shiftA + (rightA ? 1 : 0);
        const Polynomial pa = Composed(PieceOn(generator, a, rightA), 1, -shiftA);
        for (const bool rightB : {false, true}) {
            // scale t - shiftB in [-1, 0] or [0, 1].
            const Rational bLo = (shiftB + (rightB ? 0 : -1)) / scale;
            const Rational bHi = (shiftB + (rightB ? 1 : 0)) / scale;
            const Rational from = std::max({lo, aLo, bLo}), to = std::min({hi, aHi, bHi});
            if (from >= to) continue;
            const Polynomial pb = Composed(PieceOn(generator, b, rightB), scale, -shiftB);
            sum += Integral(Multiply(pa, pb), from, to);
        }
    }
    return sum;
}

}  // namespace

Rational AxisIntegral(Generator generator, Piece a, Piece b, int k, int d) {
    const Rational scale = Rational(1 << k);
    return ProductIntegral(generator, a, 0, b, scale, d, -1, 1);
}

Rational CellAxisIntegral(Generator generator, Piece a, int i, Piece b, int j) {
    return ProductIntegral(generator, a, i, b, 1, j, 0, 1);
}

Rational CellAxisIntegral(Generator generator, Piece a, int i) {
    // B = W at offset 2 is zero on [0, 1]; use the W piece with a constant
    // instead: the integral of A(t - i) alone.
    const Polynomial left = Composed(PieceOn(generator, a, false), 1, -Rational(i));
    const Polynomial right = Composed(PieceOn(generator, a, true), 1, -Rational(i));
    // On [0, 1], t - i lies in [0, 1] for i = 0 and in [-1, 0] for i = 1.
    return Integral(i == 0 ? right : left, 0, 1);
}

}  // namespace Distribution
