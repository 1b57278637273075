// The means and variances from the lattice sums (LatticeCorrelation.h) and,
// for the clamped improved noise, the bounds of what the clamp takes away
// (ClampExcess.h).
//
// With r the raw noise, u = (r + 1) / 2 and c = clamp(u, 0, 1) the
// normalized noise: c = u - a + b with a = (r - 1)+ / 2 and b = (-1 - r)+ / 2,
// never both nonzero, so
//   E[c]   = 1/2 - E[a] + E[b]                 (E[r] = 0)
//   E[c^2] = E[u^2] - 2 E[a] - E[a^2] - E[b^2]  (where a > 0, u = 1 + a;
//                                               where b > 0, u = -b)
// and for the octave sum, whose octaves are c at x, 2x, ... 16x, the mean
// square is the weighted sum of E[c(x) c(2^k x)], which differs from
// E[u(x) u(2^k x)] = (E[r(x) r(2^k x)] + 1) / 4 by at most
// (2 max|u| + max|c - u|) E|c - u|.

#include "ExactMoments.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "AxisIntegrals.h"
#include "CertifiedExtremes.h"
#include "ClampExcess.h"
#include "LatticeCorrelation.h"
#include "Rationals.h"
#include "SampledFunctions.h"

namespace Distribution {

namespace {

using Extremes::Generator;

// A closed interval of rationals.
struct Range {
    Rational lo, hi;
};

Range operator+(const Range& a, const Range& b) {
    return {a.lo + b.lo, a.hi + b.hi};
}

Range operator-(const Range& a, const Range& b) {
    return {a.lo - b.hi, a.hi - b.lo};
}

// Times a non-negative number.
Range operator*(const Rational& c, const Range& a) {
    return {c * a.lo, c * a.hi};
}

Range Widened(const Range& a, const Rational& by) {
    return {a.lo - by, a.hi + by};
}

// The square of a range of positive numbers.
Range SquareOfPositive(const Range& a) {
    return {a.lo * a.lo, a.hi * a.hi};
}

Range Of(const Enclosure& e) {
    return {e.lower, e.upper};
}

constexpr int kOctaves = 5;
// Halvings per cell when bounding the clamp's excess: boxes 1/32 wide.
constexpr int kExcessLevels = 15;

double CertifiedPerlin(std::string_view extreme, bool upper) {
    for (const auto& e : NoiseUnit::CertifiedExtremes())
        if (e.function == "Perlin" && e.extreme == extreme) return upper ? e.upper : e.lower;
    return upper ? 2.0 : -2.0;  // the crude bound of the cell polynomial
}

TableRow RowOf(const std::string& function, const std::string& statistic, const Range& r) {
    return {function, statistic, DoubleBelow(r.lo), DoubleAbove(r.hi), "exact"};
}

// The mean of the raw noise: every lattice point adds its gradient's
// components, each times the integral of V along its own axis and of W along
// the other two (V is odd, so the first integral is 0).
Rational RawMean(const GradientField& field, Generator generator) {
    const Rational v =
        CellAxisIntegral(generator, Piece::V, 0) + CellAxisIntegral(generator, Piece::V, 1);
    const Rational w =
        CellAxisIntegral(generator, Piece::W, 0) + CellAxisIntegral(generator, Piece::W, 1);
    std::vector<std::uint64_t> uses(field.table.size(), 0);
    for (const std::uint8_t code : field.codes) ++uses[code];
    Rational components = 0;
    for (std::size_t code = 0; code < uses.size(); ++code)
        for (const double c : field.table[code])
            components += Rational(uses[code]) * ExactRational(c);
    return components * v * w * w / Rational(field.codes.size());
}

// Var of the octave sum (weights 2^-o, o = 0..4) from the mean squares of
// its octaves' products and its mean.
Range OctaveVariance(const std::vector<Range>& product, const Range& mean) {
    Rational weightSum = 0;
    for (int o = 0; o < kOctaves; ++o) weightSum += Rational(1, 1 << o);
    Range square{0, 0};
    for (int o = 0; o < kOctaves; ++o)
        for (int p = 0; p < kOctaves; ++p)
            square = square + Rational(1, (1 << o) * (1 << p)) * product[std::abs(o - p)];
    square = Rational(1) / (weightSum * weightSum) * square;
    return square - SquareOfPositive(mean);
}

}  // namespace

std::vector<TableRow> ExactMomentRows(int threads,
                                      const std::function<void(const std::string&)>& report,
                                      const std::atomic<bool>* stop) {
    const auto start = std::chrono::steady_clock::now();
    const auto say = [&](const std::string& what) {
        char line[256];
        std::snprintf(
            line, sizeof line, "%s (%.0f s)", what.c_str(),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        report(line);
    };
    std::vector<TableRow> rows;
    for (const Generator generator : {Generator::Improved2002, Generator::Lattice1985}) {
        const bool improved = generator == Generator::Improved2002;
        const GradientField field = FieldOf(generator);
        std::vector<Range> correlation;
        for (int k = 0; k < kOctaves; ++k) {
            correlation.push_back(Of(OctaveCorrelation(field, generator, k, threads, stop)));
            say((improved ? "Perlin" : "pPerlin") + std::string(": correlation at 2^") +
                std::to_string(k));
        }
        const Rational rawMean = RawMean(field, generator);
        const Range raw{rawMean, rawMean};
        const std::string name = improved ? "Perlin" : "pPerlin";
        rows.push_back(RowOf(name, "mean", raw));
        rows.push_back(RowOf(name, "variance", correlation[0] - SquareOfPositive(raw)));

        // (E[r(x) r(2^k x)] + 1) / 4: the products of the unclamped octaves.
        std::vector<Range> unclamped;
        for (const Range& c : correlation) unclamped.push_back(Rational(1, 4) * (c + Range{1, 1}));
        const std::string version = improved ? "2002" : "1985";
        Range mean{Rational(1, 2), Rational(1, 2)};
        std::vector<Range> product = unclamped;
        if (improved) {
            // The clamp fires where |r| > 1; its excess is bounded cell by cell.
            const ExcessBounds excess =
                ClampExcess(generator, kExcessLevels, threads, 0, Extremes::kPeriodCells, stop);
            say("Perlin: excess beyond [-1, 1]");
            const Rational above = ExactRational(excess.above) / 2;  // bound of E[a]
            const Rational below = ExactRational(excess.below) / 2;  // bound of E[b]
            const Rational aMax = (ExactRational(CertifiedPerlin("max", true)) - 1) / 2;
            const Rational bMax = (-1 - ExactRational(CertifiedPerlin("min", false))) / 2;
            const Rational uMax = aMax + 1;
            const Rational shift = aMax > bMax ? aMax : bMax;
            mean = {Rational(1, 2) - above, Rational(1, 2) + below};
            product[0] = {unclamped[0].lo - 2 * above - aMax * above - bMax * below,
                          unclamped[0].hi};
            for (int k = 1; k < kOctaves; ++k)
                product[k] = Widened(unclamped[k], (2 * uMax + shift) * (above + below));
        }
        // Version 1985: on a period the raw noise stays within (-0.83, 0.79)
        // (the certified extremes), so the clamp never fires.
        rows.push_back(RowOf("noise" + version, "mean", mean));
        rows.push_back(RowOf("noise" + version, "variance", product[0] - SquareOfPositive(mean)));
        rows.push_back(RowOf("opnoise" + version, "mean", mean));
        rows.push_back(RowOf("opnoise" + version, "variance", OctaveVariance(product, mean)));
    }
    // In the table's order: Perlin, pPerlin, noise2002, noise1985, opnoise2002, opnoise1985.
    std::vector<TableRow> ordered;
    for (const char* function :
         {"Perlin", "pPerlin", "noise2002", "noise1985", "opnoise2002", "opnoise1985"})
        for (const TableRow& row : rows)
            if (row.function == function) ordered.push_back(row);
    return ordered;
}

std::string ExactRowsFault(const std::vector<TableRow>& rows) {
    for (const TableRow& row : rows) {
        if (row.method != "exact") return "a row that is not exact: " + row.function;
        if (!std::isfinite(row.lower) || !std::isfinite(row.upper) || !(row.lower <= row.upper))
            return "an interval that is not finite and in order: " + row.function + " " +
                   row.statistic;
    }
    for (const SampledFunction& f : SampledFunctions()) {
        for (const char* statistic : {"mean", "variance"}) {
            const auto count = std::count_if(rows.begin(), rows.end(), [&](const TableRow& r) {
                return r.function == f.name && r.statistic == statistic;
            });
            if (count != 1)
                return std::to_string(count) + " rows of the " + statistic + " of " +
                       std::string(f.name);
        }
    }
    if (rows.size() != 2 * SampledFunctions().size())
        return "rows other than the means and variances";
    for (const TableRow& row : rows) {
        const EqualBins& bins = SampledFunctionNamed(row.function).bins;
        const bool inRange =
            row.statistic == "mean"
                ? row.lower >= bins.low && row.upper <= bins.low + double(bins.count) * bins.width
                : row.lower >= 0;
        if (!inRange) return "a " + row.statistic + " out of range: " + row.function;
    }
    return "";
}

}  // namespace Distribution
