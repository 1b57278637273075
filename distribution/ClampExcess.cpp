/*
 * Bounds both tails of a raw noise with one cell-by-cell sum run twice, the second time on the
 * negated gradient table, which turns the lower tail into an upper one. ExcessOver hands slices of
 * x to its threads through an atomic counter, and CellExcess subdivides each cell on a stack that
 * its worker reuses. Each worker writes only its own partial sum, and these are added up after all
 * have joined.
 */
#include "ClampExcess.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "CellBernstein.h"
#include "NoiseUnit.h"
#include "StopSignal.h"

namespace Distribution {

namespace {

using Extremes::BernsteinBox;
using Extremes::CellBernstein;
using Extremes::Generator;

// The excess of one cell's polynomial over 1, bounded from above. Holds the
// upward rounding of its caller.
double CellExcess(const CellBernstein& bernstein, const Extremes::CornerCodes& codes, int levels,
                  std::vector<BernsteinBox>& stack) {
    if (bernstein.WholeCellUpper(codes) <= 1) return 0;
    double excess = 0;
    stack.clear();
    stack.push_back(bernstein.WholeCell(codes));
    BernsteinBox low, high;
    while (!stack.empty()) {
        const BernsteinBox box = stack.back();
        stack.pop_back();
        if (box.upper <= 1) continue;
        const int depth = box.level[0] + box.level[1] + box.level[2];
        if (depth >= levels) {
            // Each halving adds one to a level, so the box fills 2^-depth of the cell: at depth
            // 15, an upper bound of 1.25 adds 0.25 / 32768.
            excess += std::ldexp(box.upper - 1, -depth);
            continue;
        }
        // Ties go to the lowest axis, so 15 halvings end with 5 on each.
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (box.level[a] < box.level[axis]) axis = a;
        bernstein.Split(box, axis, low, high);
        stack.push_back(low);
        stack.push_back(high);
    }
    return excess;
}

double ExcessOver(Generator generator, bool negated, int levels, int threads, int xBegin, int xEnd,
                  const std::atomic<bool>* stop) {
    const CellBernstein bernstein(generator, Extremes::kClassicOctant,
                                  Extremes::GradientTableOf(generator, negated));
    std::atomic<int> next{xBegin};
    std::vector<double> partial(threads, 0.0);
    const auto work = [&](int worker) {
        // The rounding mode belongs to a thread, so each worker sets its own.
        const Extremes::UpwardRounding upward;
        std::vector<BernsteinBox> stack;
        double sum = 0;
        for (int x = next++; x < xEnd; x = next++)
            for (int y = 0; y < Extremes::kPeriodCells && !Platform::IsRaised(stop); ++y)
                for (int z = 0; z < Extremes::kPeriodCells; ++z)
                    sum +=
                        CellExcess(bernstein, Extremes::CodesOf(generator, x, y, z), levels, stack);
        partial[worker] = sum;
    };
    {
        std::vector<std::jthread> workers;
        for (int w = 1; w < threads; ++w) workers.emplace_back(work, w);
        work(0);
    }
    // A raised stop leaves the partial sums incomplete; throwing here keeps them from passing as
    // bounds.
    Platform::ThrowIfStopped(stop);
    const Extremes::UpwardRounding upward;
    double total = 0;
    for (const double p : partial) total += p;
    // Per unit volume: a division by a power of two, exact.
    return std::ldexp(total, -24);
}

}  // namespace

ExcessBounds ClampExcess(Generator generator, int levels, int threads, int xBegin, int xEnd,
                         const std::atomic<bool>* stop) {
    // The call fills the 1985 tables before the gradient table and the workers read them.
    if (generator == Generator::Lattice1985) NoiseUnit::pPerlin(0.5, 0.5, 0.5);
    return {ExcessOver(generator, false, levels, threads, xBegin, xEnd, stop),
            ExcessOver(generator, true, levels, threads, xBegin, xEnd, stop)};
}

}  // namespace Distribution
