// Bernstein weights of the cell polynomial, halving, and the bounds they give.

#include "CellBernstein.h"

#include "BernsteinHalving.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <numeric>

namespace Extremes {

namespace {

// Polynomials in the box parameter s with integer coefficients, lowest first.
using Polynomial = std::vector<std::int64_t>;

Polynomial Multiply(const Polynomial& a, const Polynomial& b) {
    Polynomial product(a.size() + b.size() - 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
    return product;
}

Polynomial Subtract(const Polynomial& a, const Polynomial& b) {
    Polynomial difference(std::max(a.size(), b.size()), 0);
    for (std::size_t i = 0; i < a.size(); ++i) difference[i] += a[i];
    for (std::size_t i = 0; i < b.size(); ++i) difference[i] -= b[i];
    return difference;
}

// p(s + shift), by Horner's scheme on polynomials.
Polynomial Shifted(const Polynomial& p, std::int64_t shift) {
    Polynomial result = {0};
    for (std::size_t i = p.size(); i-- > 0;) {
        result = Multiply(result, {shift, 1});
        result[0] += p[i];
    }
    return result;
}

std::int64_t Binomial(int n, int k) {
    std::int64_t value = 1;
    for (int i = 1; i <= k; ++i) value = value * (n - k + i) / i;
    return value;
}

// The least common multiple of the binomials of degree n: the Bernstein
// coefficients of an integer polynomial are integers over it.
std::int64_t BernsteinDenominator(int n) {
    std::int64_t lcm = 1;
    for (int i = 0; i <= n; ++i) lcm = std::lcm(lcm, Binomial(n, i));
    return lcm;
}

// Bernstein coefficients of degree n times BernsteinDenominator(n):
// b_k = sum over i <= k of C(k, i) / C(n, i) a_i.
std::vector<std::int64_t> BernsteinNumerators(const Polynomial& p, int n) {
    const std::int64_t denominator = BernsteinDenominator(n);
    std::vector<std::int64_t> numerators(n + 1, 0);
    for (int k = 0; k <= n; ++k)
        for (int i = 0; i <= k && i < int(p.size()); ++i)
            numerators[k] += Binomial(k, i) * (denominator / Binomial(n, i)) * p[i];
    return numerators;
}

// Along one axis the cell polynomial is built from four functions of the
// fraction x = s + lo: the weights 1 - fade(x) and fade(x) of the near and far
// corner, and the same times the offsets x and x - 1.
struct AxisBasis {
    std::array<std::vector<std::int64_t>, 2> weight;  // near, far
    std::array<std::vector<std::int64_t>, 2> offsetWeight;
};

AxisBasis BasisFor(Generator generator, Side side) {
    const Polynomial fade = generator == Generator::Improved2002 ? Polynomial{0, 0, 0, 10, -15, 6}
                                                                 : Polynomial{0, 0, 3, -2};
    const int degree = int(fade.size());  // one more than the fade's
    const std::int64_t lo = side == Side::NonNegative ? 0 : -1;
    const Polynomial far = Shifted(fade, lo);
    const Polynomial near = Subtract({1}, far);
    AxisBasis basis;
    basis.weight = {BernsteinNumerators(near, degree), BernsteinNumerators(far, degree)};
    basis.offsetWeight = {BernsteinNumerators(Multiply({lo, 1}, near), degree),
                          BernsteinNumerators(Multiply({lo - 1, 1}, far), degree)};
    return basis;
}

double AxisLow(Side side) {
    return side == Side::NonNegative ? 0.0 : -1.0;
}

}  // namespace

UpwardRounding::UpwardRounding() : previous_(std::fegetround()) {
    std::fesetround(FE_UPWARD);
}

UpwardRounding::~UpwardRounding() {
    std::fesetround(previous_);
}

CellBernstein::CellBernstein(Generator generator, const Octant& octant, const GradientTable& table)
    : generator_(generator),
      octant_(octant),
      degree_(generator == Generator::Improved2002 ? 6 : 4),
      count_((degree_ + 1) * (degree_ + 1) * (degree_ + 1)) {
    std::array<AxisBasis, 3> basis;
    for (int axis = 0; axis < 3; ++axis) basis[axis] = BasisFor(generator, octant[axis]);
    const double denominator = double(BernsteinDenominator(degree_));
    divisor_ = denominator * denominator * denominator;

    // Term (corner, component): the component's axis takes the offset weight,
    // the other two the plain weight of the corner's side. The products are
    // integers far below 2^53, so exact.
    // Most weights are zero (a coefficient near one face sees only that face's
    // corners), so each coefficient keeps the list of its nonzero terms.
    const int n1 = degree_ + 1;
    std::vector<std::vector<std::pair<int, double>>> terms(count_);
    for (int corner = 0; corner < 8; ++corner) {
        const std::array<int, 3> side = {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
        for (int component = 0; component < 3; ++component) {
            std::array<const std::vector<std::int64_t>*, 3> factor;
            for (int axis = 0; axis < 3; ++axis)
                factor[axis] = axis == component ? &basis[axis].offsetWeight[side[axis]]
                                                 : &basis[axis].weight[side[axis]];
            for (int p = 0; p < n1; ++p)
                for (int q = 0; q < n1; ++q)
                    for (int r = 0; r < n1; ++r) {
                        const std::int64_t w = (*factor[0])[p] * (*factor[1])[q] * (*factor[2])[r];
                        if (w != 0)
                            terms[(p * n1 + q) * n1 + r].push_back(
                                {corner * 3 + component, double(w)});
                    }
        }
    }
    termStart_.push_back(0);
    for (const auto& list : terms) {
        double magnitude = 0;  // the integer weights' sum is exact in a double
        for (const auto& [term, weight] : list) {
            termIndex_.push_back(term);
            termWeight_.push_back(weight);
            magnitude += std::fabs(weight);
        }
        termStart_.push_back(int(termIndex_.size()));
        // Up to the gradients' rounding to unit length, with room to spare.
        partialMagnitude_ = std::max(partialMagnitude_, magnitude / divisor_ * (1 + 0x1p-40));
    }
    if (table.empty()) return;

    for (int corner = 0; corner < 8; ++corner) {
        blockSize_[corner] = 1;
        for (int axis = 0; axis < 3; ++axis) {
            const int side = (corner >> axis) & 1;
            int begin = n1, end = 0;
            for (int p = 0; p < n1; ++p)
                if (basis[axis].weight[side][p] != 0 || basis[axis].offsetWeight[side][p] != 0) {
                    begin = std::min(begin, p);
                    end = std::max(end, p + 1);
                }
            blockBegin_[corner][axis] = begin;
            blockEnd_[corner][axis] = end;
            blockSize_[corner] *= end - begin;
        }
    }
    const UpwardRounding upward;
    std::array<double, kMaxCoefficients> numerators;
    for (int corner = 0; corner < 8; ++corner) {
        const auto& begin = blockBegin_[corner];
        const auto& end = blockEnd_[corner];
        for (const auto& gradient : table) {
            CornerGradients alone{};
            alone[corner] = gradient;
            Numerators(alone, numerators.data());
            // Dividing each corner's upper bound by the positive divisor,
            // rounded up, keeps it an upper bound, and so does their sum.
            for (int p = begin[0]; p < end[0]; ++p)
                for (int q = begin[1]; q < end[1]; ++q)
                    for (int r = begin[2]; r < end[2]; ++r)
                        blocks_[corner].push_back(numerators[(p * n1 + q) * n1 + r] / divisor_);
        }
    }
}

void CellBernstein::AddCornerBlocks(const CornerCodes& codes, double* out) const {
    const int n1 = degree_ + 1;
    std::fill(out, out + count_, 0.0);
    for (int corner = 0; corner < 8; ++corner) {
        const double* block = &blocks_[corner][std::size_t(codes[corner]) * blockSize_[corner]];
        const auto& begin = blockBegin_[corner];
        const auto& end = blockEnd_[corner];
        for (int p = begin[0]; p < end[0]; ++p)
            for (int q = begin[1]; q < end[1]; ++q) {
                double* row = out + (p * n1 + q) * n1;
                for (int r = begin[2]; r < end[2]; ++r) row[r] += *block++;
            }
    }
}

BernsteinBox CellBernstein::WholeCell(const CornerCodes& codes) const {
    BernsteinBox box;
    AddCornerBlocks(codes, box.coefficients.data());
    box.upper = UpperOf(box);
    return box;
}

double CellBernstein::WholeCellUpper(const CornerCodes& codes) const {
    std::array<double, kMaxCoefficients> coefficients;
    AddCornerBlocks(codes, coefficients.data());
    return *std::max_element(coefficients.begin(), coefficients.begin() + count_);
}

void CellBernstein::Numerators(const CornerGradients& gradients, double* out) const {
    const double* g = gradients[0].data();  // the 24 components, corner by corner
    for (int m = 0; m < count_; ++m) {
        double sum = 0;
        // Each product of two exact doubles rounds up, and so does each sum.
        for (int e = termStart_[m]; e < termStart_[m + 1]; ++e)
            sum += g[termIndex_[e]] * termWeight_[e];
        out[m] = sum;
    }
}

BernsteinBox CellBernstein::WholeCell(const CornerGradients& gradients) const {
    BernsteinBox box;
    Numerators(gradients, box.coefficients.data());
    for (int m = 0; m < count_; ++m) box.coefficients[m] /= divisor_;
    box.upper = UpperOf(box);
    return box;
}

double CellBernstein::UpperOf(const BernsteinBox& box) const {
    return *std::max_element(box.coefficients.begin(), box.coefficients.begin() + count_);
}

void CellBernstein::Split(const BernsteinBox& box, int axis, BernsteinBox& low,
                          BernsteinBox& high) const {
    if (degree_ == 6)
        HalveBox<6>(axis, box.coefficients.data(), low.coefficients.data(),
                    high.coefficients.data());
    else
        HalveBox<4>(axis, box.coefficients.data(), low.coefficients.data(),
                    high.coefficients.data());
    low.level = high.level = box.level;
    low.index = high.index = box.index;
    ++low.level[axis];
    ++high.level[axis];
    low.index[axis] = 2 * box.index[axis];
    high.index[axis] = 2 * box.index[axis] + 1;
    low.upper = UpperOf(low);
    high.upper = UpperOf(high);
}

CellBernstein::Corner CellBernstein::BestCorner(const BernsteinBox& box) const {
    const int n = degree_, n1 = degree_ + 1;
    Corner best{-HUGE_VAL, {}};
    for (int corner = 0; corner < 8; ++corner) {
        const std::array<int, 3> far = {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
        const double value = box.coefficients[(far[0] * n * n1 + far[1] * n) * n1 + far[2] * n];
        if (value > best.value) {
            best.value = value;
            for (int axis = 0; axis < 3; ++axis)
                best.fractions[axis] =
                    AxisLow(octant_[axis]) +
                    std::ldexp(double(box.index[axis] + far[axis]), -box.level[axis]);
        }
    }
    return best;
}

}  // namespace Extremes
