// The gradient's Bernstein weights, halving, and the norm bounds they give.

#include "GradientBernstein.h"

#include <algorithm>
#include <cmath>

#include "BernsteinHalving.h"
#include "IntegerPolynomial.h"

namespace Extremes {

namespace {

using namespace IntegerPolynomial;

constexpr int kBlocks = 6;  // three components, each as D and -D

// The Bernstein numerators of the factor one axis contributes to a corner's
// term: the near or far weight, times the offset if the axis is the gradient
// component's own, differentiated if the axis is the derivative's.
struct AxisFactors {
    // [far][offset][differentiated]
    std::array<std::array<std::array<std::vector<std::int64_t>, 2>, 2>, 2> numerators;
};

// On the negative side the fraction is x = s - 1 for s in [0, 1]: the same
// functions shifted, so that the Bernstein form on [0, 1] in s is the
// polynomial's on [-1, 0] in x, in exact integers. The slope along s is the
// slope along x.
AxisFactors FactorsFor(Generator generator, int degree, Side side) {
    const Polynomial fade = generator == Generator::Improved2002 ? Polynomial{0, 0, 0, 10, -15, 6}
                                                                 : Polynomial{0, 0, 3, -2};
    const std::int64_t lo = side == Side::NonNegative ? 0 : -1;
    const Polynomial far = Shifted(fade, lo);
    const Polynomial near = Subtract({1}, far);
    const std::array<std::array<Polynomial, 2>, 2> functions = {
        {{near, Multiply({lo, 1}, near)}, {far, Multiply({lo - 1, 1}, far)}}};
    AxisFactors factors;
    for (int far = 0; far < 2; ++far)
        for (int offset = 0; offset < 2; ++offset) {
            const Polynomial& p = functions[far][offset];
            factors.numerators[far][offset] = {BernsteinNumerators(p, degree),
                                               BernsteinNumerators(Derivative(p), degree)};
        }
    return factors;
}

// Halves the six blocks of a box, one copy per instruction set picked when
// the program loads (as the sub-box table's quarters are): the halvings run
// as wide as the processor allows, and vector arithmetic rounds upward too.
#if defined(__clang__)
#define EXTREMES_CLONED __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define EXTREMES_CLONED __attribute__((target_clones("avx512f", "avx2", "default"), flatten))
#endif
template <int N>
[[gnu::always_inline]] inline void HalveBlocks(int axis, const double* in, double* low,
                                               double* high) {
    for (int b = 0; b < kBlocks; ++b) {
        const int offset = b * kMaxCoefficients;
        if (axis == 0)
            HalveBox<N, 0>(in + offset, low + offset, high + offset);
        else if (axis == 1)
            HalveBox<N, 1>(in + offset, low + offset, high + offset);
        else
            HalveBox<N, 2>(in + offset, low + offset, high + offset);
    }
}
EXTREMES_CLONED void HalveBlocks6(int axis, const double* in, double* low, double* high) {
    HalveBlocks<6>(axis, in, low, high);
}
EXTREMES_CLONED void HalveBlocks4(int axis, const double* in, double* low, double* high) {
    HalveBlocks<4>(axis, in, low, high);
}

}  // namespace

GradientBernstein::GradientBernstein(Generator generator, const Octant& octant)
    : generator_(generator),
      octant_(octant),
      degree_(generator == Generator::Improved2002 ? 6 : 4) {
    const int n1 = degree_ + 1;
    count_ = n1 * n1 * n1;
    const double axisDenominator = double(BernsteinDenominator(degree_));
    denominator_ = axisDenominator * axisDenominator * axisDenominator;
    std::array<AxisFactors, 3> factors;
    for (int axis = 0; axis < 3; ++axis)
        factors[axis] = FactorsFor(generator, degree_, octant[axis]);
    const GradientTable table = GradientTableOf(generator, false);
    codes_ = int(table.size());
    blocks_.assign(std::size_t(8) * codes_ * kBlocks, {});

    for (int corner = 0; corner < 8; ++corner) {
        const std::array<int, 3> far = {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
        // terms[d][a]: the integer coefficients of d/d(axis d) of the weight
        // times the offset along a (exact: small integer products).
        std::array<std::array<std::array<double, kMaxCoefficients>, 3>, 3> terms{};
        for (int d = 0; d < 3; ++d)
            for (int a = 0; a < 3; ++a) {
                const auto factor = [&](int axis) -> const std::vector<std::int64_t>& {
                    return factors[axis].numerators[far[axis]][axis == a][axis == d];
                };
                const auto &fx = factor(0), &fy = factor(1), &fz = factor(2);
                for (int i = 0; i < n1; ++i)
                    for (int j = 0; j < n1; ++j)
                        for (int k = 0; k < n1; ++k)
                            terms[d][a][(i * n1 + j) * n1 + k] = double(fx[i] * fy[j] * fz[k]);
            }
        for (int code = 0; code < codes_; ++code) {
            const auto& g = table[code];
            for (int d = 0; d < 3; ++d)
                for (int sign = 0; sign < 2; ++sign) {
                    auto& block =
                        blocks_[(std::size_t(corner) * codes_ + code) * kBlocks + 2 * d + sign];
                    for (int m = 0; m < count_; ++m) {
                        // Rounded up, D's coefficient and -D's: each an upper bound.
                        double sum = 0;
                        for (int a = 0; a < 3; ++a)
                            sum += (sign == 0 ? g[a] : -g[a]) * terms[d][a][m];
                        block[m] = sum;
                    }
                }
        }
    }
}

void GradientBernstein::WholeCell(const CornerCodes& codes, GradientBox& box) const {
    for (int b = 0; b < kBlocks; ++b) {
        double* out = box.coefficients.data() + b * kMaxCoefficients;
        std::fill(out, out + count_, 0.0);
    }
    AddCell(codes, box);
    box.level = {0, 0, 0};
    box.index = {0, 0, 0};
    box.upper = PlainBound(box);
}

void GradientBernstein::AddCell(const CornerCodes& codes, GradientBox& box) const {
    for (int b = 0; b < kBlocks; ++b) {
        double* out = box.coefficients.data() + b * kMaxCoefficients;
        for (int corner = 0; corner < 8; ++corner) {
            const auto& block =
                blocks_[(std::size_t(corner) * codes_ + codes[corner]) * kBlocks + b];
            for (int m = 0; m < count_; ++m) out[m] += block[m];
        }
    }
}

std::array<double, 6> GradientBernstein::ComponentBounds(const GradientBox& box) const {
    std::array<double, 6> bounds;
    for (int b = 0; b < kBlocks; ++b) {
        const double* c = box.coefficients.data() + b * kMaxCoefficients;
        bounds[b] = *std::max_element(c, c + count_);
    }
    return bounds;
}

double GradientBernstein::PlainBound(const GradientBox& box) const {
    const std::array<double, 6> bounds = ComponentBounds(box);
    double squares = 0;
    for (int d = 0; d < 3; ++d) {
        const double largest = std::max({0.0, bounds[2 * d], bounds[2 * d + 1]});
        squares += largest * largest;
    }
    return std::sqrt(squares) / denominator_;
}

double GradientBernstein::Bound(const GradientBox& box) const {
    return std::min(PlainBound(box), TurnedBound(box));
}

bool GradientBernstein::FrameAtCentre(const GradientBox& box, TurnedFrame& frame) const {
    // The direction of the gradient near the centre, from the middle
    // coefficients: a guide only, any direction gives a valid bound.
    const int n1 = degree_ + 1, half = degree_ / 2;
    const int middle = (half * n1 + half) * n1 + half;
    std::array<double, 3> v;
    for (int d = 0; d < 3; ++d)
        v[d] = box.coefficients[2 * d * kMaxCoefficients + middle] -
               box.coefficients[(2 * d + 1) * kMaxCoefficients + middle];
    const double length = std::hypot(v[0], v[1], v[2]);
    if (!(length > 0)) return false;
    if (v[0] < 0)
        for (double& c : v) c = -c;
    // The quaternion turning the x axis onto v, (1 + v_x, 0, -v_z, v_y) for a
    // unit v, scaled to integers of about 2^22: the frame's first axis then
    // meets the gradient to within about 2^-22, whose square is far below the
    // search's tolerance, and the matrix entries stay exact below 2^49.
    constexpr double kScale = 0x1p22;
    const std::array<double, 4> unrounded = {1 + v[0] / length, 0, -v[2] / length, v[1] / length};
    const double qLength = std::hypot(unrounded[0], unrounded[2], unrounded[3]);
    std::array<double, 4> q;
    for (int i = 0; i < 4; ++i) q[i] = std::nearbyint(unrounded[i] / qLength * kScale);
    const double a = q[0], b = q[1], c = q[2], e = q[3];
    frame.n = a * a + b * b + c * c + e * e;  // exact integers
    // The rows are the columns of the quaternion's rotation matrix times n,
    // the first being n times the turned x axis.
    frame.rows = {{
        {a * a + b * b - c * c - e * e, 2 * (b * c + a * e), 2 * (b * e - a * c)},
        {2 * (b * c - a * e), a * a - b * b + c * c - e * e, 2 * (c * e + a * b)},
        {2 * (b * e + a * c), 2 * (c * e - a * b), a * a - b * b - c * c + e * e},
    }};
    return true;
}

RowUppers GradientBernstein::RowBounds(const GradientBox& box, const TurnedFrame& frame) const {
    RowUppers bounds;
    std::array<double, kMaxCoefficients> along, against;
    for (int r = 0; r < 3; ++r) {
        // Upper bounds of row . D and of -(row . D), from those of D and -D
        // by the signs of the row's entries: sums of non-negative multiples
        // of upper bounds, rounded up.
        std::array<double, 3> weight;
        std::array<const double*, 3> up, down;
        for (int d = 0; d < 3; ++d) {
            const double entry = frame.rows[r][d];
            const double* plus = box.coefficients.data() + 2 * d * kMaxCoefficients;
            const double* minus = plus + kMaxCoefficients;
            weight[d] = std::fabs(entry);
            up[d] = entry >= 0 ? plus : minus;
            down[d] = entry >= 0 ? minus : plus;
        }
        for (int m = 0; m < count_; ++m) {
            along[m] = weight[0] * up[0][m] + weight[1] * up[1][m] + weight[2] * up[2][m];
            against[m] = weight[0] * down[0][m] + weight[1] * down[1][m] + weight[2] * down[2][m];
        }
        bounds[r] = {*std::max_element(along.begin(), along.begin() + count_),
                     *std::max_element(against.begin(), against.begin() + count_)};
    }
    return bounds;
}

double GradientBernstein::TurnedBound(const GradientBox& box) const {
    TurnedFrame frame;
    if (!FrameAtCentre(box, frame)) return HUGE_VAL;
    const RowUppers rows = RowBounds(box, frame);
    double squares = 0;
    for (const auto& row : rows) {
        const double largest = std::max({0.0, row[0], row[1]});
        squares += largest * largest;
    }
    return std::sqrt(squares) / frame.n / denominator_;
}

void GradientBernstein::Split(const GradientBox& box, int axis, GradientBox& low,
                              GradientBox& high) const {
    if (degree_ == 6)
        HalveBlocks6(axis, box.coefficients.data(), low.coefficients.data(),
                     high.coefficients.data());
    else
        HalveBlocks4(axis, box.coefficients.data(), low.coefficients.data(),
                     high.coefficients.data());
    low.level = high.level = box.level;
    low.index = high.index = box.index;
    ++low.level[axis];
    ++high.level[axis];
    low.index[axis] = box.index[axis] * 2;
    high.index[axis] = box.index[axis] * 2 + 1;
}

}  // namespace Extremes
