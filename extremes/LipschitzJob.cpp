// One Lipschitz job: first witnesses from sampled and climbed points, the
// search over every cell of the job's columns, and the verification pass.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "LipschitzSearch.h"
#include "NoiseUnit.h"
#include "OctantNames.h"
#include "OctaveNormSearch.h"
#include "StopSignal.h"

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

int Columns(const NormJobSpec& spec) {
    return (spec.xEnd - spec.xBegin) * kPeriodCells;
}

// Runs `work(x, y)` for every column of the job not yet done in `state`, on
// the job's threads, and `finish(column)` under `lock` once it is; each
// worker reads the stop before it takes a column. The running thread writes
// a progress line about every ten seconds and saves every control.saveEvery.
// True when every column is done.
template <typename Work, typename Finish>
bool ForEachColumn(const NormJobSpec& spec, const NormRunControl& control, const char* phase,
                   NormJobState& state, std::mutex& lock, const std::function<void()>& save,
                   const std::function<std::string()>& detail, Work work, Finish finish) {
    const int columns = Columns(spec);
    if (state.columnDone.size() != std::size_t(columns)) state.columnDone.assign(columns, 0);
    std::atomic<int> next{0}, running{std::max(1, spec.threads)};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, spec.threads); ++t)
        threads.emplace_back([&] {
            for (int c; !Platform::IsRaised(control.stop) && (c = next.fetch_add(1)) < columns;) {
                {
                    const std::lock_guard<std::mutex> guard(lock);
                    if (state.columnDone[c]) continue;
                }
                work(spec.xBegin + c / kPeriodCells, c % kPeriodCells);
                const std::lock_guard<std::mutex> guard(lock);
                finish();
                state.columnDone[c] = 1;
                if (control.columnFinished) control.columnFinished(c);
            }
            running.fetch_sub(1);
        });
    double lastReport = 0, lastSave = 0;
    while (running.load() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const double elapsed = SecondsSince(start);
        if (spec.report && elapsed - lastReport >= 10) {
            lastReport = elapsed;
            int done = 0;
            {
                const std::lock_guard<std::mutex> guard(lock);
                for (const std::uint8_t d : state.columnDone) done += d;
            }
            char line[128];
            std::snprintf(line, sizeof line, "%s: %d of %d columns, %.0f s", phase, done, columns,
                          elapsed);
            spec.report(line + detail());
        }
        if (control.save && elapsed - lastSave >= control.saveEvery) {
            lastSave = elapsed;
            save();
        }
    }
    for (auto& thread : threads) thread.join();
    for (const std::uint8_t d : state.columnDone)
        if (!d) return false;
    return true;
}

// The job's cells, searched one at a time: the raw generator's cell
// polynomial, or the octave sum's pieces in a coarse cell.
class CellNorms {
  public:
    // An octave sum's table is filled until `stop` is raised.
    CellNorms(const NormJobSpec& spec, const std::atomic<bool>* stop) : spec_(spec) {
        const UpwardRounding upward;
        if (spec.octaves > 0)
            octaves_ = std::make_unique<OctaveNormSearch>(spec.generator, spec.octaves, spec.xBegin,
                                                          spec.xEnd, spec.threads, stop);
        else
            bernstein_ = std::make_unique<GradientBernstein>(spec.generator, spec.octant);
    }

    // An upper bound of the norm on the cell (see SearchCellNorm and
    // OctaveNormSearch::SearchCell). Run under UpwardRounding.
    double Search(const std::array<int, 3>& cell, BestNorm& best, std::uint64_t& splits) const {
        if (octaves_)
            return octaves_->SearchCell(cell, best, spec_.relativeTolerance, spec_.limits.maxLevel,
                                        splits);
        return SearchCellNorm(*bernstein_, CodesOf(spec_.generator, cell[0], cell[1], cell[2]),
                              cell, best, spec_.limits, splits);
    }

    bool StaysBelow(const std::array<int, 3>& cell, double claim, std::uint64_t& splits) const {
        if (octaves_) return octaves_->CellStaysBelow(cell, claim, spec_.limits.maxLevel, splits);
        return CellNormStaysBelow(*bernstein_, CodesOf(spec_.generator, cell[0], cell[1], cell[2]),
                                  claim, spec_.limits, splits);
    }

    // The pieces bounded and kept per depth in this run, for the progress.
    std::string Counts() const {
        if (!octaves_) return "";
        std::string text = "; pieces bounded / kept by depth:";
        const OctavePieceCounts& counts = octaves_->Counts();
        for (int d = 1; d < OctavePieceCounts::kDepths; ++d)
            if (counts.bounded[d].load() > 0)
                text += " " + std::to_string(d) + ": " + std::to_string(counts.bounded[d].load()) +
                        " / " + std::to_string(counts.kept[d].load());
        return text;
    }

  private:
    const NormJobSpec& spec_;
    std::unique_ptr<GradientBernstein> bernstein_;
    std::unique_ptr<OctaveNormSearch> octaves_;
};

}  // namespace

NormWitness JobWitnessNorm(const NormJobSpec& spec, const std::array<double, 3>& point) {
    return spec.octaves > 0 ? LibraryOctaveGradientNorm(spec.generator, spec.octaves, point)
                            : LibraryGradientNorm(spec.generator, point);
}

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

std::string NormJobSpec::Key() const {
    const std::string sides = octant == kClassicOctant ? "" : " " + OctantSigns(octant);
    char text[192];
    if (octaves > 0)
        std::snprintf(text, sizeof text,
                      "%s %d:%d octaves %d relative tolerance %a levels %d samples %llu",
                      generator == Generator::Improved2002 ? "opnoise2002" : "opnoise1985", xBegin,
                      xEnd, octaves, relativeTolerance, limits.maxLevel,
                      static_cast<unsigned long long>(seedSamples));
    else
        std::snprintf(text, sizeof text, "%s %d:%d%s tolerance %a levels %d samples %llu",
                      FunctionName(generator).c_str(), xBegin, xEnd, sides.c_str(),
                      limits.tolerance, limits.maxLevel,
                      static_cast<unsigned long long>(seedSamples));
    std::string key = text;
    if (seedBegin >= 0)
        key += " seeded " + std::to_string(seedBegin) + ":" + std::to_string(seedEnd);
    return key;
}

NormSearchLimits NormLimitsFor(const Octant& octant) {
    NormSearchLimits limits;
    for (const Side side : octant)
        if (side == Side::Negative) limits.tolerance *= 16;
    return limits;
}

namespace {

// The lattice coordinate the library splits: the 1985 noise shifts by 4096
// first (exact for the points of the negative side, all below -4096).
double LatticeCoordinate(Generator generator, double world) {
    return generator == Generator::Lattice1985 ? world + 4096 : world;
}

// On the negative side, lattice coordinates in (b - 257, e - 257] truncate
// toward zero to the cells b to e - 1 modulo 256 (cell 0 from just above -257).
constexpr double kNegativeOffset = -(kPeriodCells + 1);

}  // namespace

SampleBox JobSampleBox(const NormJobSpec& spec) {
    SampleBox box;
    const double shift = spec.generator == Generator::Lattice1985 ? -4096.0 : 0.0;
    const bool seeded = spec.seedBegin >= 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double begin = axis > 0 ? 0 : seeded ? spec.seedBegin : spec.xBegin;
        const double end = axis > 0 ? kPeriodCells : seeded ? spec.seedEnd : spec.xEnd;
        if (spec.octant[axis] == Side::NonNegative) {
            box.low[axis] = begin;
            box.high[axis] = end;
        } else {
            // Exact: multiples of the witness grid below 2^13.
            box.low[axis] = begin + kNegativeOffset + shift + kWitnessGrid;
            box.high[axis] = end + kNegativeOffset + shift;
        }
    }
    return box;
}

bool InsideJobCells(const NormJobSpec& spec, const std::array<double, 3>& point) {
    for (int axis = 0; axis < 3; ++axis) {
        const int begin = axis == 0 ? spec.xBegin : 0, end = axis == 0 ? spec.xEnd : kPeriodCells;
        const double p = point[axis];
        if (spec.octant[axis] == Side::NonNegative) {
            if (!(p >= begin && p < end)) return false;
            continue;
        }
        const double t = LatticeCoordinate(spec.generator, p);
        if (!(t > kNegativeOffset && t < 0)) return false;
        const int cell = (int(std::trunc(t)) + kPeriodCells) % kPeriodCells;
        if (cell < begin || cell >= end) return false;
    }
    return true;
}

bool RunNormJob(const NormJobSpec& spec, NormJobState& state, const NormRunControl& control) {
    NoiseUnit::pPerlin(0.5, 0.5, 0.5);  // fills the 1985 tables before the threads read them
    BestNorm best;
    if (state.phase == NormPhase::Seed) {
        const NormWitness first = SampledWitness(
            [&](const std::array<double, 3>& p) { return JobWitnessNorm(spec, p); },
            JobSampleBox(spec), spec.seedSamples);
        if (Platform::IsRaised(control.stop)) return false;
        state = NormJobState{};
        state.phase = NormPhase::Search;
        state.witness = first.point;
    }
    // The witness is a point; its norm is the library's, computed here.
    best.Offer(JobWitnessNorm(spec, state.witness));
    if (spec.report) spec.report("witness: " + std::to_string(best.Lower()));

    std::mutex lock;
    // A consistent copy of the state for the checkpoint: the finished
    // columns with the best witness at this moment, itself a point reached.
    const std::function<void()> save = [&] {
        NormJobState copy;
        {
            const std::lock_guard<std::mutex> guard(lock);
            copy = state;
        }
        copy.witness = best.Get().point;
        control.save(copy);
    };
    if (state.phase == NormPhase::Done) return true;
    const auto built = Clock::now();
    const CellNorms cells(spec, control.stop);
    if (Platform::IsRaised(control.stop)) return false;
    if (spec.report && spec.octaves > 0)
        spec.report("gradient table filled in " + std::to_string(SecondsSince(built)) + " s");

    if (state.phase == NormPhase::Search) {
        const auto start = Clock::now();
        const double before = state.searchSeconds;
        thread_local double columnUpper;
        thread_local std::uint64_t columnSplits, columnRefined;
        const bool done = ForEachColumn(
            spec, control, "search", state, lock, save, [&] { return cells.Counts(); },
            [&](int cx, int cy) {
                const UpwardRounding upward;
                columnUpper = -HUGE_VAL;
                columnSplits = columnRefined = 0;
                for (int cz = 0; cz < kPeriodCells; ++cz) {
                    const std::uint64_t splitsBefore = columnSplits;
                    columnUpper =
                        std::max(columnUpper, cells.Search({cx, cy, cz}, best, columnSplits));
                    if (columnSplits != splitsBefore) ++columnRefined;
                }
            },
            [&] {
                state.searchUpper = std::max(state.searchUpper, columnUpper);
                state.boxesSplit += columnSplits;
                state.cellsRefined += columnRefined;
            });
        state.searchSeconds = before + SecondsSince(start);
        state.witness = best.Get().point;
        if (!done) return false;
        // Every cell was bounded by its own result or discarded below a witness.
        state.claim = std::max(state.searchUpper, best.Lower());
        state.phase = NormPhase::Verify;
        state.columnDone.clear();
        if (spec.report) spec.report("claim: " + std::to_string(state.claim) + cells.Counts());
        if (control.searchOnly) return true;
    }

    if (state.phase == NormPhase::Verify) {
        const auto start = Clock::now();
        const double before = state.verifySeconds;
        thread_local std::uint64_t columnSplits, columnFailed;
        const bool done = ForEachColumn(
            spec, control, "verification", state, lock, save, [&] { return cells.Counts(); },
            [&](int cx, int cy) {
                const UpwardRounding upward;
                columnSplits = columnFailed = 0;
                for (int cz = 0; cz < kPeriodCells; ++cz)
                    if (!cells.StaysBelow({cx, cy, cz}, state.claim, columnSplits)) ++columnFailed;
            },
            [&] {
                state.boxesSplit += columnSplits;
                state.failedCells += columnFailed;
            });
        state.verifySeconds = before + SecondsSince(start);
        if (!done) return false;
        if (spec.report && spec.octaves > 0) spec.report("verified" + cells.Counts());
        state.phase = NormPhase::Done;
        state.columnDone.clear();
    }
    return true;
}

NormJobResult ResultOf(const NormJobSpec& spec, const NormJobState& state) {
    NormJobResult result;
    result.witness = JobWitnessNorm(spec, state.witness);
    result.exactClaim = state.claim;
    result.lower = result.witness.lower;
    {
        const UpwardRounding upward;
        result.upper = spec.octaves > 0 ? ComputedOctaveNormBound(state.claim)
                                        : ComputedNormBound(state.claim, spec.octant);
    }
    result.failedCells = state.failedCells;
    // Whatever the record says, a bound that is not finite or lies below its
    // own witness holds nothing, and a point outside the job's cells is no
    // witness of its row.
    const bool inside = InsideJobCells(spec, state.witness);
    result.verified = state.phase == NormPhase::Done && state.failedCells == 0 && inside &&
                      std::isfinite(result.upper) && result.witness.lower <= result.upper;
    result.cellsRefined = state.cellsRefined;
    result.boxesSplit = state.boxesSplit;
    result.searchSeconds = state.searchSeconds;
    result.verifySeconds = state.verifySeconds;
    return result;
}

NormJobResult RunNormJob(const NormJobSpec& spec) {
    NormJobState state;
    RunNormJob(spec, state, {});
    return ResultOf(spec, state);
}

void ReopenVerification(NormJobState& state) {
    if (state.phase != NormPhase::Done) return;
    state.phase = NormPhase::Verify;
    state.columnDone.clear();
    state.failedCells = 0;
    state.verifySeconds = 0;
}

}  // namespace Extremes
