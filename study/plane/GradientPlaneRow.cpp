#include "GradientPlaneRow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ColourMap.h"

namespace Study {

namespace {

double Shown(const NoiseUnit::Gradient& gradient, PlaneAxes axes, PlaneShow show,
             const LightVector& light) {
    return show == PlaneShow::Relief ? ReliefBrightness(Along(gradient, axes.horizontal),
                                                        Along(gradient, axes.vertical), light)
                                     : SlopeOf(gradient);
}

// Where the exact sample lies, given the fast gradient and the bound b on
// each component's distance from the exact one.
//
// Slope: SlopeOf rounds the norm once to double after extended steps, so it
// is the norm within a relative 2^-52 in either path, and the two norms lie
// within sqrt(3) b of each other; the factors 1.7321 and 1 ± 2^-49 cover
// those and the roundings of the interval's own three steps.
//
// Relief: the brightness is the clamped cosine between the light and the
// normal (−e a, −e u, 1), which moves by at most e |Δ(a, u)| <= e sqrt(2) b
// when the slopes a and u move (a unit vector's direction moves by at most
// its argument's change over its length, here at least 1). ReliefBrightness
// computes it within a few dozen units of 2^-53 in either path (the light's
// vector is the same doubles in both); 2^-42 covers both paths' errors with
// a wide margin, and the factor 1 + 2^-40 the interval's roundings.
ShownInterval ExactLiesIn(double fast, double bound, PlaneShow show, const LightVector& light) {
    if (show == PlaneShow::Relief) {
        const double radius =
            (std::fabs(light.exaggeration) * 1.4143 * bound + 0x1p-42) * (1 + 0x1p-40);
        return {fast - radius, fast + radius};
    }
    return {(fast - 1.7321 * bound) * (1 - 0x1p-49), (fast + 1.7321 * bound) * (1 + 0x1p-49)};
}

// The exact gradient of versions[0]'s function at each t, or the difference
// of the two versions' gradients.
std::vector<NoiseUnit::Gradient> ExactGradients(Function function,
                                                std::span<const std::int32_t> versions,
                                                const Line& line, std::span<const double> t) {
    std::vector<NoiseUnit::Gradient> gradients(t.size());
    NoiseBulk::GradientRow(function, versions[0], line, t, gradients);
    if (versions.size() > 1) {
        std::vector<NoiseUnit::Gradient> other(t.size());
        NoiseBulk::GradientRow(function, versions[1], line, t, other);
        for (std::size_t i = 0; i < t.size(); ++i) {
            gradients[i].dx -= other[i].dx;
            gradients[i].dy -= other[i].dy;
            gradients[i].dz -= other[i].dz;
        }
    }
    return gradients;
}

// The same from the fast gradients, each with its bound. The difference's
// components are rounded in both paths: its distance from the exact one is
// at most b0 + b1 plus the two roundings, 2^-53 of each difference, and the
// exact difference lies within b0 + b1 of the fast one; the factors cover
// that with a margin.
void FastGradients(Function function, std::span<const std::int32_t> versions, const Line& line,
                   std::span<const double> t, std::span<NoiseUnit::Gradient> gradients,
                   std::span<double> bounds) {
    NoiseBulk::FastGradientRow(function, versions[0], line, t, gradients, bounds);
    if (versions.size() < 2) return;
    std::vector<NoiseUnit::Gradient> other(t.size());
    std::vector<double> otherBounds(t.size());
    NoiseBulk::FastGradientRow(function, versions[1], line, t, other, otherBounds);
    for (std::size_t i = 0; i < t.size(); ++i) {
        NoiseUnit::Gradient& g = gradients[i];
        g = {g.dx - other[i].dx, g.dy - other[i].dy, g.dz - other[i].dz};
        const double largest = std::max({std::fabs(g.dx), std::fabs(g.dy), std::fabs(g.dz)});
        bounds[i] = (bounds[i] + otherBounds[i]) * (1 + 0x1p-50) + largest * 0x1p-50;
    }
}

}  // namespace

BoundedGradientRow BoundedGradientPlaneRow(Function function,
                                           std::span<const std::int32_t> versions, PlaneAxes axes,
                                           const Line& line, std::span<const double> t,
                                           PlaneShow show, const Light& light,
                                           std::span<ShownInterval> within) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::size_t count = t.size();
    std::vector<NoiseUnit::Gradient> gradients(count);
    std::vector<double> bounds(count);
    FastGradients(function, versions, line, t, gradients, bounds);
    const LightVector lit = VectorOf(light);
    // The lowest sample's exact value is at most the least upper end, the
    // highest's at least the greatest lower end.
    double leastHigh = kInfinity, greatestLow = -kInfinity;
    for (std::size_t i = 0; i < count; ++i) {
        within[i] = bounds[i] == kInfinity
                        ? ShownInterval{-kInfinity, kInfinity}
                        : ExactLiesIn(Shown(gradients[i], axes, show, lit), bounds[i], show, lit);
        leastHigh = std::min(leastHigh, within[i].high);
        greatestLow = std::max(greatestLow, within[i].low);
    }
    // Exact: the samples the fast pass does not cover and those that may be
    // an extreme, in row order, so that a fault is the first faulting
    // sample's (the fast pass covers no sample that could fault).
    std::vector<double> open;
    std::vector<std::size_t> openIndex;
    for (std::size_t i = 0; i < count; ++i)
        if (bounds[i] == kInfinity || within[i].low <= leastHigh || within[i].high >= greatestLow) {
            open.push_back(t[i]);
            openIndex.push_back(i);
        }
    const std::vector<NoiseUnit::Gradient> exact = ExactGradients(function, versions, line, open);
    // Every other sample lies strictly above the least upper end of a covered
    // sample and below the greatest lower end, so the extremes and their first
    // places are among these.
    NoiseBulk::RowExtremes e{kInfinity, 0, -kInfinity, 0};
    for (std::size_t k = 0; k < open.size(); ++k) {
        const double s = Shown(exact[k], axes, show, lit);
        const std::size_t i = openIndex[k];
        within[i] = {s, s};
        if (s < e.low) e.low = s, e.lowIndex = i;
        if (s > e.high) e.high = s, e.highIndex = i;
    }
    return {e, open.size()};
}

std::size_t StepsOfBoundedRow(Function function, std::span<const std::int32_t> versions,
                              PlaneAxes axes, const Line& line, std::span<const double> t,
                              PlaneShow show, const Light& light,
                              std::span<const ShownInterval> within, double low, double high,
                              std::span<std::uint16_t> steps) {
    std::vector<double> open;
    std::vector<std::size_t> openIndex;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // SpanBin is monotonic, so the ends' one step is every sample's
        // between them.
        const int step = SpanBin(within[i].low, low, high);
        if (step == SpanBin(within[i].high, low, high)) {
            steps[i] = static_cast<std::uint16_t>(step);
        } else {
            open.push_back(t[i]);
            openIndex.push_back(i);
        }
    }
    const std::vector<NoiseUnit::Gradient> exact = ExactGradients(function, versions, line, open);
    const LightVector lit = VectorOf(light);
    for (std::size_t k = 0; k < open.size(); ++k)
        steps[openIndex[k]] =
            static_cast<std::uint16_t>(SpanBin(Shown(exact[k], axes, show, lit), low, high));
    return open.size();
}

DecidedGradientRow DecidedGradientPlaneRow(Function function,
                                           std::span<const std::int32_t> versions, PlaneAxes axes,
                                           const Line& line, std::span<const double> t,
                                           PlaneShow show, const Light& light, double low,
                                           double high, std::span<std::uint16_t> steps) {
    std::vector<ShownInterval> within(t.size());
    const BoundedGradientRow bounded =
        BoundedGradientPlaneRow(function, versions, axes, line, t, show, light, within);
    const std::size_t open =
        StepsOfBoundedRow(function, versions, axes, line, t, show, light, within, low, high, steps);
    return {bounded.extremes, bounded.exactSamples + open};
}

}  // namespace Study
