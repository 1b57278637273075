// One Lipschitz job: first witnesses from sampled and climbed points, the
// search over every cell of the job's columns, and the verification pass.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "LipschitzSearch.h"
#include "NoiseUnit.h"

namespace Extremes {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A pattern search on a norm from a point, its steps halving down to far
// below the search's tolerance, inside the box.
NormWitness Climb(const NormAt& norm, NormWitness start, const SampleBox& box) {
    NormWitness best = start;
    for (double step = 1.0 / 64; step > 0x1p-44; step /= 2) {
        bool moved = true;
        while (moved) {
            moved = false;
            for (int axis = 0; axis < 3; ++axis)
                for (const double direction : {-1.0, 1.0}) {
                    std::array<double, 3> point = best.point;
                    point[axis] += direction * step;
                    if (!(point[axis] >= box.low[axis] && point[axis] < box.high[axis])) continue;
                    const NormWitness trial = norm(point);
                    if (trial.lower > best.lower) {
                        best = trial;
                        moved = true;
                    }
                }
        }
    }
    return best;
}

// Runs `work(column)` for every column of the job on the job's threads,
// with a progress line about every ten seconds.
template <typename Work>
void ForEachColumn(const NormJobSpec& spec, const char* phase, Work work) {
    const int columns = (spec.xEnd - spec.xBegin) * kPeriodCells;
    std::atomic<int> next{0}, done{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, spec.threads); ++t)
        threads.emplace_back([&] {
            for (int c; (c = next.fetch_add(1)) < columns;) {
                work(spec.xBegin + c / kPeriodCells, c % kPeriodCells);
                done.fetch_add(1);
            }
        });
    double lastReport = 0;
    while (done.load() < columns && spec.report) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const double elapsed = SecondsSince(start);
        if (elapsed - lastReport >= 10) {
            lastReport = elapsed;
            char line[128];
            std::snprintf(line, sizeof line, "%s: %d of %d columns, %.0f s", phase, done.load(),
                          columns, elapsed);
            spec.report(line);
        }
    }
    for (auto& thread : threads) thread.join();
}

}  // namespace

NormWitness SampledWitness(const NormAt& norm, const SampleBox& box, std::uint64_t samples) {
    std::mt19937_64 random(20020413);
    std::array<std::uniform_real_distribution<double>, 3> axes;
    for (int a = 0; a < 3; ++a)
        axes[a] = std::uniform_real_distribution<double>(box.low[a], box.high[a]);
    constexpr std::size_t kClimbed = 24;
    std::vector<NormWitness> found;
    found.reserve(samples);
    for (std::uint64_t i = 0; i < samples; ++i)
        found.push_back(norm({axes[0](random), axes[1](random), axes[2](random)}));
    const std::size_t kept = std::min(kClimbed, found.size());
    std::partial_sort(found.begin(), found.begin() + kept, found.end(),
                      [](const NormWitness& a, const NormWitness& b) { return a.lower > b.lower; });
    NormWitness best;
    for (std::size_t i = 0; i < kept; ++i) {
        const NormWitness climbed = Climb(norm, found[i], box);
        if (climbed.lower > best.lower) best = climbed;
    }
    return best;
}

NormJobResult RunNormJob(const NormJobSpec& spec) {
    NoiseUnit::pPerlin(0.5, 0.5, 0.5);  // fills the 1985 tables before the threads read them
    NormJobResult result;
    BestNorm best;
    best.Offer(SampledWitness(
        [&](const std::array<double, 3>& p) { return LibraryGradientNorm(spec.generator, p); },
        {{double(spec.xBegin), 0, 0}, {double(spec.xEnd), kPeriodCells, kPeriodCells}},
        spec.seedSamples));
    if (spec.report) spec.report("first witness: " + std::to_string(best.Lower()));

    std::atomic<double> searchUpper{-HUGE_VAL};
    std::atomic<std::uint64_t> refined{0}, splits{0}, failed{0};
    std::unique_ptr<GradientBernstein> bernstein;
    {
        const UpwardRounding upward;
        bernstein = std::make_unique<GradientBernstein>(spec.generator);
    }

    auto start = Clock::now();
    ForEachColumn(spec, "search", [&](int cx, int cy) {
        const UpwardRounding upward;
        double columnUpper = -HUGE_VAL;
        std::uint64_t columnSplits = 0;
        for (int cz = 0; cz < kPeriodCells; ++cz) {
            const std::uint64_t before = columnSplits;
            columnUpper = std::max(columnUpper,
                                   SearchCellNorm(*bernstein, CodesOf(spec.generator, cx, cy, cz),
                                                  {cx, cy, cz}, best, spec.limits, columnSplits));
            if (columnSplits != before) refined.fetch_add(1);
        }
        splits.fetch_add(columnSplits);
        for (double seen = searchUpper.load();
             columnUpper > seen && !searchUpper.compare_exchange_weak(seen, columnUpper);) {
        }
    });
    result.searchSeconds = SecondsSince(start);

    // Every cell was bounded by its own result or discarded below a witness.
    const double claim = std::max(searchUpper.load(), best.Lower());
    if (spec.report) spec.report("claim: " + std::to_string(claim));

    start = Clock::now();
    ForEachColumn(spec, "verification", [&](int cx, int cy) {
        const UpwardRounding upward;
        std::uint64_t columnSplits = 0;
        for (int cz = 0; cz < kPeriodCells; ++cz)
            if (!CellNormStaysBelow(*bernstein, CodesOf(spec.generator, cx, cy, cz), claim,
                                    spec.limits, columnSplits))
                failed.fetch_add(1);
        splits.fetch_add(columnSplits);
    });
    result.verifySeconds = SecondsSince(start);

    result.witness = best.Get();
    result.exactClaim = claim;
    result.lower = result.witness.lower;
    {
        const UpwardRounding upward;
        result.upper = ComputedNormBound(claim);
    }
    result.failedCells = failed.load();
    result.verified = result.failedCells == 0;
    result.cellsRefined = refined.load();
    result.boxesSplit = splits.load();
    return result;
}

}  // namespace Extremes
