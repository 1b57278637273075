// How far the library's values lie from the exact functions, and the 1985
// octave sum's rows for every coordinate.

#include "ComputedOctaveSum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "CertifiedExtremes.h"
#include "OctaveSum.h"
#include "OutwardInterval.h"

namespace Extremes {

namespace {

constexpr double kShift = 4096;
// Twice the unit roundoff of double: one rounding to double plus the far
// smaller error of the extended evaluation before it.
constexpr long double kRounding = 0x1p-52L;
// The bounds below are computed in long double, whose own error is far below
// this headroom.
constexpr long double kHeadroom = 1.125L;

// Whether octave k (from 0) can extrapolate along an axis somewhere on the
// domain from `lowest` up: its shifted coordinate is negative there.
bool MayExtrapolate(int k, double lowest) {
    return std::ldexp(lowest, k) + kShift < 0;
}

// The largest rounding error of a shifted coordinate 2^k x + 4096 of octave
// k for x below kTightBound: half an ulp of the largest t. Below -4096 the
// sum is exact (t is a multiple of the ulp of 2^k x and smaller than it), and
// for 2^k x in [-4096, 0) t lies in [0, 4096], where half an ulp is 2^-42.
long double ShiftRounding(int k) {
    const double largest = std::ldexp(kTightBound, k) + kShift;
    return std::ldexp(1.0L, std::ilogb(largest) - 53);
}

// The largest slope of the raw cell polynomial of 1985 along an axis on
// which its fraction f lies in [0, 1], summed over the axes the rounding can
// move. With s(f) = 3f^2 - 2f^3 the polynomial is a sum over the corners of
// W_i(fx) W_j(fy) W_k(fz) v_ijk with W_0 = 1 - s, W_1 = s and v_ijk the
// corner's unit gradient dotted with its offset d, so along x
//     dR/dfx = sum_jk W_j W_k (s'(fx) (v_1jk - v_0jk) + W_0 g_0x + W_1 g_1x).
// On [0, 1] s' <= 3/2 and W_0 + W_1 = 1; on an extrapolating axis (f in
// [-1, 0]) s reaches 5, so |W_0| + |W_1| <= 9 and the offset reaches 2. So
// the bracket is at most 3 |d| + 1 and the slope 6.2 with every axis classic
// (|d| <= sqrt 3), 75.2 with one other axis extrapolating (sqrt 6, times 9)
// and 810 with two (3, times 81). The rounding moves only classic axes, and
// the largest sum is one axis beside two extrapolating ones; the constants
// carry headroom for the gradients' rounded unit length.
long double SlopeSum(bool mayExtrapolate) {
    const long double classic = 3 * 6.25L;
    const long double oneExtrapolating = 2 * 75.5L;
    const long double twoExtrapolating = 811.0L;
    return mayExtrapolate ? std::max({classic, oneExtrapolating, twoExtrapolating}) : classic;
}

// The certified range of noise() under the 1985 version on x, y, z >= -4096,
// or [0, 1] when the table has no such row.
std::array<double, 2> CertifiedNoiseRange() {
    std::array<double, 2> range = {0, 1};
    for (const NoiseUnit::CertifiedExtreme& row : NoiseUnit::CertifiedExtremes()) {
        if (row.function != "noise1985" || row.domain != "x,y,z>=-4096") continue;
        if (row.extreme == "min") range[0] = row.lower;
        if (row.extreme == "max") range[1] = row.upper;
    }
    return range;
}

}  // namespace

long double RawEvaluationRounding(Generator generator, bool mayExtrapolate) {
    const bool improved = generator == Generator::Improved2002;
    // Per axis: the largest |1 - s| + |s| of the fade weight s, the largest
    // |s|, and the largest offset |f - i| of a corner.
    const long double weightSum = !mayExtrapolate ? 1 : improved ? 63 : 9;
    const long double easeTop = !mayExtrapolate ? 1 : improved ? 31 : 5;
    const long double offset = mayExtrapolate ? 2 : 1;
    // A corner's value: the improved noise adds two offsets (one rounding),
    // the 1985 noise dots three with a unit gradient; either is off by its
    // rounding and by that of the offsets f - 1 it reads (kRounding each).
    long double magnitude = improved ? 2 * offset : std::sqrt(3 * offset * offset);
    long double error = kRounding * (magnitude + 3);
    for (int axis = 0; axis < 3; ++axis) {
        const long double next = weightSum * magnitude;
        error = weightSum * error + 2 * magnitude * kRounding * easeTop + kRounding * next;
        magnitude = next;
    }
    return error * kHeadroom;
}

double LibraryDeviation(Generator generator, int octaves, const double* amplitudes,
                        double amplitudeSumLower, double lowest) {
    // The improved noise folds every coordinate and has no shift.
    const bool lattice = generator == Generator::Lattice1985;
    long double sum = 0;
    for (int k = 0; k < octaves; ++k) {
        const bool extrapolating = lattice && MayExtrapolate(k, lowest);
        const long double shift = lattice ? SlopeSum(extrapolating) * ShiftRounding(k) : 0;
        // N = clamp((R + 1) / 2): half of R's error, plus the rounding of
        // (R + 1) / 2.
        const long double octave =
            0.5L * (shift + RawEvaluationRounding(generator, extrapolating)) + kRounding;
        sum += amplitudes[k] * octave;
    }
    // The library's running total and amplitude sum round once per octave,
    // each by at most kRounding / 2 of at most the amplitude sum, and its
    // quotient once more.
    const long double mean = sum / amplitudeSumLower + (octaves + 1) * kRounding;
    return double(mean * kHeadroom);
}

TableRow WholeDomainRowOf(const JobSpec& spec, const JobResult& tight) {
    if (spec.generator != Generator::Lattice1985 || spec.octaves == 0)
        throw std::logic_error("whole-domain rows are derived for the 1985 octave sum only");
    const int lowest = spec.LowestCoordinate();
    const std::vector<double> amplitudes = LibraryAmplitudes(spec.octaves, spec.persistence);
    const std::array<double, 2> noise = CertifiedNoiseRange();
    // Each octave lies in its own range whatever point the rounded shift
    // gives it: the certified one of noise() where it cannot extrapolate,
    // [0, 1] where it may. noise() at a double w is the exact noise at
    // t - 4096 for the rounded t, a point of its domain, up to the rounding
    // of its own evaluation.
    Interval total(0.0), amplitudeSum(0.0);
    for (int k = 0; k < spec.octaves; ++k) {
        const bool extrapolating = MayExtrapolate(k, lowest);
        const double evaluation = double(
            kHeadroom * (0.5L * RawEvaluationRounding(Generator::Lattice1985, false) + kRounding));
        const Interval octave =
            extrapolating ? Interval(0.0, 1.0)
                          : Interval(noise[0], noise[1]) + Interval(-evaluation, evaluation);
        total += octave * amplitudes[k];
        amplitudeSum += Interval(amplitudes[k]);
    }
    const double mean = double((spec.octaves + 1) * kRounding * kHeadroom);
    const Interval range = total / amplitudeSum + Interval(-mean, mean);
    TableRow row = RowOf(spec, tight);
    row.domain = "x,y,z>=" + std::to_string(lowest);
    if (spec.minimum)
        row.lower = std::max(0.0, range.lower());
    else
        row.upper = std::min(1.0, range.upper());
    return row;
}

}  // namespace Extremes
