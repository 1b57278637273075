#pragma once

// The noise as the library computes it, next to the exact functions the
// search proves: the library rounds every step of its evaluation to double,
// and for 1985 it rounds each octave's shifted coordinate.
//
// The library shifts each octave's coordinate, t = 2^(k-1) x + 4096, and
// stores t as a double. Where that sum is not a double it rounds, by up to
// half an ulp of t, and each octave then sits at a slightly different point
// than the exact function would put it: the octaves desynchronise. Below
// -4096 (where the octave extrapolates and its cells jump at their faces) the
// sum is always exact, so the rounding only moves octaves on their classic
// side, where the noise is continuous with a bounded slope. Where every
// coordinate lies below kTightBound that moves the sum by less than
// LibraryDeviation; beyond it the shifts round by up to whole cells and only
// each octave's own range bounds the sum (WholeDomainRowOf).

#include "CellPolynomial.h"
#include "SearchJob.h"
#include "TableRows.h"

namespace Extremes {

// The coordinates below which the 1985 octave sum's rows are tight: at most
// 4096, so the finest of five octaves rounds its shift by at most 2^-37.
inline constexpr double kTightBound = 4096;

// An upper bound of |the library's raw value - the exact cell polynomial at
// the same fractions|: the library rounds each offset f - 1, ease, corner
// value and interpolation to double. On the classic side (`mayExtrapolate`
// false) it is a few times 10^-15.
long double RawEvaluationRounding(Generator generator, bool mayExtrapolate);

// An upper bound of |opnoise as the library returns it - the exact octave
// sum| at every double point of the sum's domain, for 1985 only where every
// coordinate lies in [lowest, kTightBound): the 1985 shifts' rounding through
// the noise's slope, and the rounding of the library's own evaluation of each
// cell polynomial and of the weighted mean.
double LibraryDeviation(Generator generator, int octaves, const double* amplitudes,
                        double amplitudeSumLower, double lowest);

// The row of the 1985 octave sum for every coordinate from the domain's
// lower end up, from the tight row's witness and each octave's own range:
// the certified range of noise() where it does not extrapolate, [0, 1] where
// it may.
TableRow WholeDomainRowOf(const JobSpec& spec, const JobResult& tight);

}  // namespace Extremes
