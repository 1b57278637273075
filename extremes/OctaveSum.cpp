// The octave sum's pieces, their bounds and point values.

#include "OctaveSum.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "CertifiedExtremes.h"
#include "NoiseUnit.h"
#include "OutwardInterval.h"

namespace Extremes {

namespace {

constexpr double kShift1985 = 4096;

int OctantBits(const Octant& octant) {
    int bits = 0;
    for (int a = 0; a < 3; ++a)
        if (octant[a] == Side::Negative) bits |= 1 << a;
    return bits;
}

// The largest value of N (or of 1 - N for a minimum) that the table certifies
// on the generator's classic domain; 1 when the table has no such row.
double CertifiedNoiseUpper(Generator generator, bool minimum) {
    const std::string_view name = generator == Generator::Improved2002 ? "noise2002" : "noise1985";
    for (const NoiseUnit::CertifiedExtreme& row : NoiseUnit::CertifiedExtremes()) {
        if (row.function != name) continue;
        if (!minimum && row.extreme == "max") return row.upper;
        if (minimum && row.extreme == "min") {
            const UpwardRounding upward;
            return 1.0 - row.lower;
        }
    }
    return 1.0;
}

// A lower bound of a raw polynomial on a box from its coefficients, which are
// upper bounds of the exact ones. Each went through the sums that form the
// whole cell's coefficient and then at most 6 averagings per halving along
// the path from the whole cell (at most 3 * 40 halvings): about a thousand
// roundings upward, each off by less than 2^-52 of the octant's
// PartialMagnitude, which bounds every value on that path. The current box's
// coefficients can be far smaller (an extrapolating cell climbs by hundreds
// and the box may lie where it crosses 0), so the margin is 2^-36 of that
// magnitude, far more than enough. Only used to tell which side of a clamp a
// piece lies on.
double LowerOf(const double* c, int count, double pathMagnitude) {
    return *std::min_element(c, c + count) - 0x1p-36 * (1 + pathMagnitude);
}

double UpperOf(const double* c, int count) {
    return *std::max_element(c, c + count);
}

}  // namespace

std::vector<double> LibraryAmplitudes(int octaves, double persistence) {
    std::vector<double> amplitudes;
    double amplitude = 1;
    for (int k = 0; k < octaves; ++k) {
        amplitudes.push_back(amplitude);
        amplitude = double(static_cast<long double>(amplitude) * persistence);
    }
    return amplitudes;
}

OctaveSum::OctaveSum(const OctaveSumSpec& spec) : spec_(spec) {
    if (spec.octaves < 1 || spec.octaves > kMaxOctaves)
        throw std::invalid_argument("octaves must be 1 to " + std::to_string(kMaxOctaves));
    if (!(spec.persistence > 0) || spec.persistence > 1)
        throw std::invalid_argument("persistence must be in (0, 1]");
    const std::vector<double> amplitudes = LibraryAmplitudes(spec.octaves, spec.persistence);
    Interval sum(0.0);
    for (int k = 0; k < spec.octaves; ++k) {
        amplitude_[k] = amplitudes[k];
        sum += Interval(amplitudes[k]);
    }
    amplitudeSum_ = {sum.lower(), sum.upper()};
    for (int d = 0; d < spec.octaves; ++d) {
        tailScales_[d] = true;
        for (int i = 0; d + i < spec.octaves; ++i) {
            const double product = amplitude_[d] * amplitude_[i];
            tailScales_[d] = tailScales_[d] && product == amplitude_[d + i] &&
                             std::fma(amplitude_[d], amplitude_[i], -product) == 0;
        }
    }

    origins_ = {0};
    if (spec.generator == Generator::Lattice1985 && !spec.classicOnly) {
        // Octave k (from 1) extrapolates where x < -4096 / 2^(k-1); between
        // two such thresholds every period behaves alike.
        if (spec.octaves > 5)
            throw std::invalid_argument(
                "the 1985 octave sum is searched for at most 5 octaves (finer octaves cut the "
                "period at -4096 / 2^(k-1))");
        for (int k = 2; k <= spec.octaves; ++k) origins_.push_back(-4096 / (1 << (k - 1)) - 256);
    }
    table_ = GradientTableOf(spec.generator, spec.minimum);
    for (int bits = 0; bits < 8; ++bits) {
        const Octant octant = {bits & 1 ? Side::Negative : Side::NonNegative,
                               bits & 2 ? Side::Negative : Side::NonNegative,
                               bits & 4 ? Side::Negative : Side::NonNegative};
        bernstein_[bits] = std::make_unique<CellBernstein>(spec.generator, octant, table_);
    }
    classicNoiseUpper_ = CertifiedNoiseUpper(spec.generator, spec.minimum);
    // The improved noise's octaves never extrapolate on its domain.
    const int octants = spec.generator == Generator::Improved2002 || spec.classicOnly ? 1 : 8;
    for (int bits = 0; bits < octants; ++bits)
        subBoxes_[bits] = SubBoxTable::Of(spec.generator, spec.minimum, bernstein_[bits]->Sides());
}

void OctaveSum::OctaveCell(int k, const std::array<int, 3>& coarse,
                           const std::array<std::uint64_t, 3>& i, std::array<int, 3>& cell,
                           Octant& octant) const {
    for (int a = 0; a < 3; ++a) {
        // The integer lower end of the piece in the octave's coordinate.
        std::int64_t t = (std::int64_t(coarse[a]) << k) + std::int64_t(i[a]);
        if (spec_.generator == Generator::Lattice1985) t += std::int64_t(kShift1985);
        if (t >= 0) {
            cell[a] = int(t & 255);
            octant[a] = Side::NonNegative;
        } else {
            // Inside (t, t + 1) truncation gives t + 1 and a negative fraction.
            cell[a] = int((t + 1) & 255);
            octant[a] = Side::Negative;
        }
    }
}

double OctaveSum::FineUpper(int k, const std::array<int, 3>& coarse) const {
    bool extrapolating = false;
    if (spec_.generator == Generator::Lattice1985)
        for (int a = 0; a < 3; ++a)
            extrapolating = extrapolating || (std::int64_t(coarse[a]) << k) + 4096 < 0;
    return amplitude_[k] * (extrapolating ? 1.0 : classicNoiseUpper_);
}

Piece& Piece::operator=(const Piece& other) {
    if (this == &other) return *this;
    coarse = other.coarse;
    level = other.level;
    index = other.index;
    depth = other.depth;
    bound = other.bound;
    std::copy(other.octave.begin(), other.octave.begin() + depth, octave.begin());
    pathMagnitude = other.pathMagnitude;
    return *this;
}

double OctaveSum::TailUpper(int depth, const std::array<int, 3>& coarse) const {
    double separate = 0;
    for (int k = depth; k < spec_.octaves; ++k) separate += FineUpper(k, coarse);
    const int m = spec_.octaves - depth;
    if (m == 0 || !tailScales_[depth] || !(spec_.tail[m] < HUGE_VAL)) return separate;
    // The finer octaves at x are the first m octaves at 2^depth x, which must
    // lie in the domain of the m-octave sum (x, y, z >= -4096 for 1985).
    if (spec_.generator == Generator::Lattice1985)
        for (int a = 0; a < 3; ++a)
            if ((std::int64_t(coarse[a]) << depth) < -4096) return separate;
    return std::min(separate, amplitude_[depth] * spec_.tail[m]);
}

void OctaveSum::AddOctave(Piece& piece) const {
    const int k = piece.depth;
    std::array<int, 3> cell;
    Octant octant;
    OctaveCell(k, piece.coarse, piece.index, cell, octant);
    const BernsteinBox box = bernstein_[OctantBits(octant)]->WholeCell(
        CodesOf(spec_.generator, cell[0], cell[1], cell[2]));
    piece.octave[k].coefficients = box.coefficients;
    piece.pathMagnitude[k] = bernstein_[OctantBits(octant)]->PartialMagnitude();
    ++piece.depth;
}

void OctaveSum::Root(const std::array<int, 3>& coarse, Piece& piece) const {
    piece.coarse = coarse;
    piece.level = {0, 0, 0};
    piece.index = {0, 0, 0};
    piece.depth = 0;
    AddOctave(piece);
}

double OctaveSum::TableBound(const std::array<int, 3>& coarse, int depth,
                             const std::array<std::uint64_t, 3>& index) const {
    double bound = TailUpper(depth, coarse);
    for (int k = 0; k < depth; ++k) {
        // Octave k's cell holds the piece as its sub-box of level `relative`.
        const int relative = depth - 1 - k;
        std::array<std::uint64_t, 3> above, sub;
        for (int a = 0; a < 3; ++a) {
            above[a] = index[a] >> relative;
            sub[a] = index[a] & ((std::uint64_t(1) << relative) - 1);
        }
        std::array<int, 3> cell;
        Octant octant;
        OctaveCell(k, coarse, above, cell, octant);
        const int level = std::min(relative, SubBoxTable::kLevels);
        for (std::uint64_t& s : sub) s >>= relative - level;
        const double raw = subBoxes_[OctantBits(octant)]->Upper(cell, level, sub);
        bound += amplitude_[k] * std::clamp((raw + 1) * 0.5, 0.0, 1.0);
    }
    return bound;
}

void OctaveSum::PieceAt(const std::array<int, 3>& coarse, int depth,
                        const std::array<std::uint64_t, 3>& index, Piece& piece) const {
    Root(coarse, piece);
    Piece low, high;
    for (int d = 1; d < depth; ++d) {
        for (int a = 0; a < 3; ++a) {
            Halve(piece, a, low, high);
            piece = (index[a] >> (depth - 1 - d)) & 1 ? high : low;
        }
        AddOctave(piece);
    }
}

void OctaveSum::Halve(const Piece& piece, int axis, Piece& low, Piece& high) const {
    const CellBernstein& split = *bernstein_[0];
    for (int k = 0; k < piece.depth; ++k)
        split.Split(piece.octave[k], axis, low.octave[k], high.octave[k]);
    for (Piece* half : {&low, &high}) {
        half->coarse = piece.coarse;
        half->level = piece.level;
        half->index = piece.index;
        half->depth = piece.depth;
        half->pathMagnitude = piece.pathMagnitude;
        ++half->level[axis];
        half->index[axis] = 2 * piece.index[axis] + (half == &high ? 1 : 0);
    }
}

void OctaveSum::Deeper(const Piece& piece, std::array<Piece, 8>& children) const {
    // x, then y, then z: child (i, j, k) at i * 4 + j * 2 + k.
    Piece halfX[2], quarter[4];
    Halve(piece, 0, halfX[0], halfX[1]);
    for (int i = 0; i < 2; ++i) Halve(halfX[i], 1, quarter[2 * i], quarter[2 * i + 1]);
    for (int q = 0; q < 4; ++q) Halve(quarter[q], 2, children[2 * q], children[2 * q + 1]);
    for (Piece& child : children) AddOctave(child);
}

int OctaveSum::AxisToHalve(const Piece& piece, int maxLevel) const {
    int widest = -1;
    for (int a = 0; a < 3; ++a)
        if (piece.level[a] < maxLevel && (widest < 0 || piece.level[a] < piece.level[widest]))
            widest = a;
    return widest;
}

namespace {

// Octaves that may reach the clamp at 1 on a piece but stay above -1: there
// a N = a min(1, (R + 1) / 2) <= a + m (R - 1) for every m in [0, a / 2] (a
// weighted mean of the two sides of the min). m = 0 is the constant a, m =
// a / 2 the polynomial itself; where the clamp's edge crosses the piece the
// best m lies between, and with it the bound of a piece that holds a maximum
// on that edge shrinks with the square of the piece's size, not linearly.
struct Straddling {
    const double* coefficients;
    double amplitude;
};

// The largest of base[i] + m slope[i]: the bound's polynomial part for one
// weight m, the others held in `base`. One copy per instruction set, picked
// when the program loads (vector arithmetic rounds as the processor's mode
// says, upward here).
__attribute__((target_clones("avx512f", "avx2", "default"))) double LargestOnLine(
    const double* base, const double* slope, double m, int count) {
    using Lanes = double __attribute__((vector_size(64)));
    double largest = -HUGE_VAL;
    int i = 0;
    if (count >= 8) {
        Lanes top, b, s;
        std::memcpy(&b, base, sizeof b);
        std::memcpy(&s, slope, sizeof s);
        top = b + m * s;
        for (i = 8; i + 8 <= count; i += 8) {
            std::memcpy(&b, base + i, sizeof b);
            std::memcpy(&s, slope + i, sizeof s);
            const Lanes next = b + m * s;
            top = top < next ? next : top;
        }
        for (int l = 0; l < 8; ++l) largest = std::max(largest, top[l]);
    }
    for (; i < count; ++i) largest = std::max(largest, base[i] + m * slope[i]);
    return largest;
}

// The largest coefficient of joint + sum m_k c_k, plus sum (a_k - m_k): an
// upper bound for any weights m_k in [0, a_k / 2]. It is convex in each
// weight, so each is set in turn by a ternary search while the others are
// held, until the bound plus `rest` (the piece's other parts) falls below
// `enough`. `combined` receives the coefficients of the weights chosen.
double StraddlingBound(const double* joint, int count, const Straddling* octaves, int straddling,
                       double rest, double enough, double* combined) {
    using Weights = std::array<double, kMaxOctaves>;
    std::array<double, kMaxCoefficients> base;
    // joint + the weighted octaves other than `skipped`, and their constants.
    const auto fillBase = [&](const Weights& m, int skipped) {
        double constant = 0;
        std::copy(joint, joint + count, base.begin());
        for (int k = 0; k < straddling; ++k) {
            if (k == skipped) continue;
            for (int i = 0; i < count; ++i) base[i] += m[k] * octaves[k].coefficients[i];
            constant += octaves[k].amplitude - m[k];
        }
        return constant;
    };
    const auto evaluate = [&](const Weights& m) {
        const double constant = fillBase(m, -1);
        return *std::max_element(base.begin(), base.begin() + count) + constant;
    };
    Weights weights{}, polynomials{};
    double best = evaluate(weights);
    for (int k = 0; k < straddling; ++k) polynomials[k] = octaves[k].amplitude * 0.5;
    if (const double bound = evaluate(polynomials); bound < best) {
        best = bound;
        weights = polynomials;
    }
    const int rounds = straddling == 1 ? 1 : 2;
    for (int round = 0; round < rounds && best + rest >= enough; ++round) {
        for (int k = 0; k < straddling && best + rest >= enough; ++k) {
            const double others = fillBase(weights, k);
            const double* slope = octaves[k].coefficients;
            const double amplitude = octaves[k].amplitude;
            const auto along = [&](double m) {
                return LargestOnLine(base.data(), slope, m, count) + others + (amplitude - m);
            };
            double low = 0, high = amplitude * 0.5;
            for (int step = 0; step < 40; ++step) {
                const double third = (high - low) / 3;
                if (along(low + third) <= along(high - third))
                    high -= third;
                else
                    low += third;
            }
            if (const double bound = along(low); bound < best) {
                best = bound;
                weights[k] = low;
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        double c = joint[i];
        for (int k = 0; k < straddling; ++k) c += weights[k] * octaves[k].coefficients[i];
        combined[i] = c;
    }
    return best;
}

}  // namespace

double OctaveSum::Bound(Piece& piece, std::array<double, 3>* candidate, double enough) const {
    const int count = bernstein_[0]->Count();
    std::array<double, kMaxCoefficients> joint{}, combined;
    double constant = 0;  // clean and clamped octaves
    std::array<Straddling, kMaxOctaves> straddling;
    int straddlingCount = 0;
    for (int k = 0; k < piece.depth; ++k) {
        const double* c = piece.octave[k].coefficients.data();
        const double a = amplitude_[k], half = a * 0.5;
        const double up = UpperOf(c, count);
        const double low = LowerOf(c, count, piece.pathMagnitude[k]);
        if (low >= 1) {
            constant += a;  // clamped to 1 on the whole piece
        } else if (up <= -1) {
            // clamped to 0
        } else if (low >= -1 && up <= 1) {
            for (int m = 0; m < count; ++m) joint[m] += half * c[m];
            constant += half;
        } else if (low >= -1) {
            straddling[straddlingCount++] = {c, a};
        } else {
            // May fall below -1, where N = 0 > (R + 1) / 2: only the clamped
            // upper end is a bound.
            constant += a * std::clamp((up + 1) * 0.5, 0.0, 1.0);
        }
    }
    const double fine = TailUpper(piece.depth, piece.coarse);
    const double* best = joint.data();
    double bound;
    if (straddlingCount == 0) {
        bound = UpperOf(joint.data(), count) + constant + fine;
    } else {
        // The weights only need to bring the whole bound below `enough`.
        const double rest = constant + fine;
        bound = StraddlingBound(joint.data(), count, straddling.data(), straddlingCount, rest,
                                enough, combined.data()) +
                rest;
        best = combined.data();
    }
    piece.bound = bound;
    if (candidate) {
        const int n = Degree(), n1 = n + 1;
        double top = -HUGE_VAL;
        for (int corner = 0; corner < 8; ++corner) {
            const std::array<int, 3> far = {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
            const double value = best[(far[0] * n * n1 + far[1] * n) * n1 + far[2] * n];
            if (value > top) {
                top = value;
                for (int a = 0; a < 3; ++a)
                    (*candidate)[a] = std::ldexp(double(piece.index[a] + far[a]), -piece.level[a]);
            }
        }
    }
    return bound;
}

std::array<double, 3> OctaveSum::WorldPoint(const std::array<int, 3>& coarse,
                                            const std::array<double, 3>& fractions) {
    // Exact: the fractions carry at most 40 bits after the point and the
    // coarse cells lie within 2^13 of the origin.
    return {coarse[0] + fractions[0], coarse[1] + fractions[1], coarse[2] + fractions[2]};
}

namespace {

// Splits an octave's coordinate as the library does: truncation toward zero,
// after the shift for the 1985 noise. Exact for the points the search makes.
void Split(Generator generator, const std::array<double, 3>& scaled, std::array<int, 3>& cell,
           std::array<double, 3>& fraction) {
    for (int a = 0; a < 3; ++a) {
        const double t = generator == Generator::Lattice1985 ? scaled[a] + kShift1985 : scaled[a];
        const double whole = std::trunc(t);
        cell[a] = int(std::int64_t(whole) & 255);
        fraction[a] = t - whole;
    }
}

// A world point in octave k (from 0): its cell's corner gradients and its
// fractions there.
struct PointInOctave {
    PointInOctave(Generator generator, const GradientTable& table, int k,
                  const std::array<double, 3>& point) {
        const double f = std::ldexp(1.0, k);
        std::array<int, 3> cell;
        Split(generator, {point[0] * f, point[1] * f, point[2] * f}, cell, fraction);
        gradients = GradientsAt(table, CodesOf(generator, cell[0], cell[1], cell[2]));
    }
    CornerGradients gradients;
    std::array<double, 3> fraction;
};

}  // namespace

ValueEnclosure OctaveSum::Enclosed(const std::array<double, 3>& point) const {
    Interval sum(0.0);
    for (int k = 0; k < spec_.octaves; ++k) {
        const PointInOctave at(spec_.generator, table_, k, point);
        const ValueEnclosure raw = EnclosedValue(spec_.generator, at.gradients, at.fraction);
        Interval mapped = (Interval(raw.lower, raw.upper) + 1.0) / 2.0;
        mapped =
            Interval(std::clamp(mapped.lower(), 0.0, 1.0), std::clamp(mapped.upper(), 0.0, 1.0));
        sum += mapped * amplitude_[k];
    }
    return {sum.lower(), sum.upper()};
}

double OctaveSum::Approximate(const std::array<double, 3>& point) const {
    double sum = 0;
    for (int k = 0; k < spec_.octaves; ++k) {
        const PointInOctave at(spec_.generator, table_, k, point);
        const double raw = ApproximateValue(spec_.generator, at.gradients, at.fraction);
        sum += amplitude_[k] * std::clamp((raw + 1) * 0.5, 0.0, 1.0);
    }
    return sum;
}

double OctaveSum::LibraryValue(const std::array<double, 3>& point) const {
    return NoiseUnit::opnoiseOf(spec_.generator == Generator::Improved2002 ? 2002 : 1985,
                                spec_.octaves, spec_.persistence, point[0], point[1], point[2]);
}

}  // namespace Extremes
