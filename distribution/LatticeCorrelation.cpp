/*
 * Encloses the correlation of a gradient noise with itself at 2^k times the frequency between two
 * rationals. FieldOf tabulates a period of gradients, and OctaveCorrelation picks the number type:
 * 64-bit integers for an integral field, long double otherwise. OffsetSums then gathers the
 * gradient products by offset across threads, and Combine weighs them with one-axis integrals and
 * divides by the period's volume. The weighing is done in rationals, so the long double path has
 * to widen its result just for the rounding of the sums.
 */
#include "LatticeCorrelation.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "LatticeNoise.h"
#include "NoiseUnit.h"
#include "Rationals.h"
#include "StopSignal.h"

namespace Distribution {

namespace {

using Extremes::Generator;

// The sums S(d)[a][b] = sum over residues R of G_R[a] g_(2^k R + d)[b], one
// block of nine per offset d, d = -2^k..2^k along each axis.
template <typename Number>
std::vector<std::array<Number, 9>> OffsetSums(const GradientField& field, int k, int threads,
                                              const std::atomic<bool>* stop) {
    // Indices are wrapped with the mask, which needs a period that is a power of two. Negative
    // ones wrap too: for a period of 256, -1 & 255 is 255.
    const int period = field.period, mask = period - 1;
    const int scale = 1 << k, residues = period >> k, width = 2 * scale + 1;
    std::vector<std::array<Number, 3>> table;
    for (const auto& g : field.table)
        table.push_back(
            {static_cast<Number>(g[0]), static_cast<Number>(g[1]), static_cast<Number>(g[2])});
    const std::size_t offsets = std::size_t(width) * width * width;
    // A full block of sums per worker, so the workers add without locks; memory grows with the
    // thread count.
    std::vector<std::vector<std::array<Number, 9>>> partial(
        threads, std::vector<std::array<Number, 9>>(offsets, std::array<Number, 9>{}));
    const auto work = [&](int worker) {
        auto& sums = partial[worker];
        std::vector<std::array<Number, 3>> coarse(std::size_t(residues) * residues);
        // Worker w takes the residues w, w + threads, and so on, so no two workers share an rx.
        for (int rx = worker; rx < residues; rx += threads) {
            std::fill(coarse.begin(), coarse.end(), std::array<Number, 3>{});
            // Folds the lattice points that share a residue into one entry. For a period of 256
            // and k = 1 there are 128 residues per axis: px takes rx and rx + 128, likewise py and
            // pz, so 8 gradients add up in an entry.
            for (int px = rx; px < period; px += residues)
                for (int py = 0; py < period; ++py)
                    for (int pz = 0; pz < period; ++pz) {
                        const auto& g =
                            table[field.codes[(std::size_t(px) * period + py) * period + pz]];
                        auto& c = coarse[std::size_t(py % residues) * residues + pz % residues];
                        for (int a = 0; a < 3; ++a) c[a] += g[a];
                    }
            // A raised stop leaves the sums incomplete; the throw after the join keeps them from
            // being used.
            for (int ry = 0; ry < residues && !Platform::IsRaised(stop); ++ry)
                for (int rz = 0; rz < residues; ++rz) {
                    const auto& c = coarse[std::size_t(ry) * residues + rz];
                    std::size_t index = 0;
                    for (int dx = -scale; dx <= scale; ++dx) {
                        const std::size_t qx = (scale * rx + dx) & mask;
                        for (int dy = -scale; dy <= scale; ++dy) {
                            const std::size_t qy = (scale * ry + dy) & mask;
                            const std::uint8_t* line = &field.codes[(qx * period + qy) * period];
                            for (int dz = -scale; dz <= scale; ++dz, ++index) {
                                const auto& g = table[line[(scale * rz + dz) & mask]];
                                auto& s = sums[index];
                                for (int a = 0; a < 3; ++a)
                                    for (int b = 0; b < 3; ++b) s[a * 3 + b] += c[a] * g[b];
                            }
                        }
                    }
                }
        }
    };
    {
        // The scope's end joins the workers. Both the stop check and the merge below rely on that,
        // as they read what the workers wrote. The calling thread does worker 0's share.
        std::vector<std::jthread> workers;
        for (int w = 1; w < threads; ++w) workers.emplace_back(work, w);
        work(0);
    }
    Platform::ThrowIfStopped(stop);
    for (int w = 1; w < threads; ++w)
        for (std::size_t i = 0; i < offsets; ++i)
            for (int e = 0; e < 9; ++e) partial[0][i][e] += partial[w][i][e];
    return partial[0];
}

Rational Exactly(long double value) {
    return ExactRational(value);
}

Rational Exactly(std::int64_t value) {
    return Rational(value);
}

template <typename Number>
Enclosure Combine(const GradientField& field, Generator fade, int k, int threads,
                  const std::atomic<bool>* stop) {
    const auto sums = OffsetSums<Number>(field, k, threads, stop);
    const int scale = 1 << k, width = 2 * scale + 1;
    // The one-axis integrals, by piece of the coarse point, of the fine point
    // and offset.
    std::array<std::array<std::vector<Rational>, 2>, 2> axis;
    // Entry d + scale of a list belongs to offset d, so the lists are indexed from 0 like the
    // sums.
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int d = -scale; d <= scale; ++d)
                axis[a][b].push_back(
                    AxisIntegral(fade, a ? Piece::V : Piece::W, b ? Piece::V : Piece::W, k, d));
    Rational total = 0, magnitude = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            // Along axis i the coarse point contributes V when i is a, the
            // fine point V when i is b.
            const auto& jx = axis[a == 0][b == 0];
            const auto& jy = axis[a == 1][b == 1];
            const auto& jz = axis[a == 2][b == 2];
            // Runs in the order OffsetSums filled its blocks, dx slowest and dz fastest; changing
            // one loop nest means changing the other.
            std::size_t index = 0;
            for (int dx = 0; dx < width; ++dx) {
                Platform::ThrowIfStopped(stop);
                for (int dy = 0; dy < width; ++dy) {
                    const Rational xy = jx[dx] * jy[dy];
                    for (int dz = 0; dz < width; ++dz, ++index) {
                        const Rational j = xy * jz[dz];
                        total += j * Exactly(sums[index][a * 3 + b]);
                        // An error e in a sum shifts the total by at most e |j|, so the sum of |j|
                        // scales the error bound below.
                        magnitude += abs(j);
                    }
                }
            }
        }
    const Rational volume = Rational(field.period) * field.period * field.period;
    if (field.integral) return {total / volume, total / volume};
    // Each sum adds at most period^3 products of a residue sum (of 8^k
    // gradients) and a gradient, all components at most `largest`: the
    // rounding of the residue sums, the products and the sums is below
    // 3 gamma_n period^3 largest^2 for n covering the longest chain.
    double largest = 0;
    for (const auto& g : field.table)
        for (const double c : g) largest = std::max(largest, std::fabs(c));
    const std::uint64_t residues = std::uint64_t(field.period >> k);
    // The longest chain of roundings: the additions to one offset's sum, those to one residue sum,
    // the merge of the threads, and 2 to spare for the product. For a period of 256, k = 1 and 4
    // threads that is 128^3 + 8 + 4 + 2 = 2097166.
    const std::uint64_t chain =
        residues * residues * residues + (std::uint64_t(1) << (3 * k)) + threads + 2;
    const Rational error = 3 * Gamma64(chain) * volume *
                           Exactly(static_cast<long double>(largest)) *
                           Exactly(static_cast<long double>(largest)) * magnitude;
    return {(total - error) / volume, (total + error) / volume};
}

}  // namespace

GradientField FieldOf(Generator generator) {
    if (generator == Generator::Lattice1985) NoiseUnit::pPerlin(0.5, 0.5, 0.5);
    GradientField field;
    field.period = Extremes::kPeriodCells;
    field.table = Extremes::GradientTableOf(generator, false);
    field.integral = generator == Generator::Improved2002;
    const int p = field.period;
    // The same x-slowest layout that OffsetSums and At index. A code is kept in one byte, so it
    // has to be below 256.
    field.codes.resize(std::size_t(p) * p * p);
    for (int x = 0; x < p; ++x)
        for (int y = 0; y < p; ++y)
            for (int z = 0; z < p; ++z)
                field.codes[(std::size_t(x) * p + y) * p + z] =
                    static_cast<std::uint8_t>(Extremes::CodesOf(generator, x, y, z)[0]);
    return field;
}

Enclosure OctaveCorrelation(const GradientField& field, Generator fade, int k, int threads,
                            const std::atomic<bool>* stop) {
    // Work is split by residue along x, so threads beyond period / 2^k would idle and still cost a
    // block of sums. A count of zero or less becomes 1, as worker 0 has to exist.
    threads = std::max(1, std::min(threads, field.period >> k));
    if (field.integral) return Combine<std::int64_t>(field, fade, k, threads, stop);
    return Combine<long double>(field, fade, k, threads, stop);
}

}  // namespace Distribution
