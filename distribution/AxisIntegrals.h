#pragma once

// Exact integrals along one axis of the pieces a gradient noise is built
// from. Seen from one lattice point, the noise is its gradient dotted with
// the offset u, weighted along each axis by W(u) = 1 - fade(|u|) on [-1, 1]:
// so along an axis a lattice point contributes either W(u) or V(u) = u W(u).
// The product of two such pieces, one of them at 2^k times the frequency,
// integrates to a rational number, which this computes exactly.

#include "CellPolynomial.h"
#include "Rationals.h"

namespace Distribution {

enum class Piece { W, V };

// The integral over all t of A(t) B(2^k t - d), for the fade of `generator`.
// Zero unless |d| <= 2^k + 1.
Rational AxisIntegral(Extremes::Generator generator, Piece a, Piece b, int k, int d);

// The integral over t in [0, 1] of A(t - i) B(t - j) for corners i, j in
// {0, 1}: the pieces of two corners of one cell.
Rational CellAxisIntegral(Extremes::Generator generator, Piece a, int i, Piece b, int j);

// The integral over t in [0, 1] of A(t - i): the piece of one corner of a cell.
Rational CellAxisIntegral(Extremes::Generator generator, Piece a, int i);

}  // namespace Distribution
