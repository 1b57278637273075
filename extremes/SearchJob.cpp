// The search and verification passes of one job on worker threads.

#include "SearchJob.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "ComputedOctaveSum.h"
#include "OctantNames.h"
#include "OutwardInterval.h"

namespace Extremes {

namespace {

using Clock = std::chrono::steady_clock;

// Lower end of the unit range that a fraction covers on this axis: [0, 1] on the non-negative
// side, [-1, 0] on the other.
double AxisLow(Side side) {
    return side == Side::NonNegative ? 0.0 : -1.0;
}

// Nearest multiple of kWitnessGrid. Witness points are put on this grid before they are enclosed,
// because an enclosure holds for the exact point it is given.
double OnWitnessGrid(double fraction) {
    return std::nearbyint(fraction / kWitnessGrid) * kWitnessGrid;
}

// Climbs to a local maximum of `value` by a pattern search: steps along each
// axis while they improve the value, then half steps, down to the witness
// grid. Each fraction stays in [low, low + 1] of its axis.
template <typename Value>
void Climb(std::array<double, 3>& fractions, double& best, double firstStep,
           const std::array<double, 3>& low, const Value& value) {
    // `best` must be the value at `fractions` on entry. From 1/64 the steps run 2^-6, 2^-7, ...
    // down to 2^-39, as 2^-40 fails the test. Sweeps repeat at one step size until a whole sweep
    // over the three axes improves nothing.
    for (double step = firstStep; step > 0x1p-40; step /= 2) {
        bool moved = true;
        while (moved) {
            moved = false;
            for (int axis = 0; axis < 3; ++axis)
                for (double direction : {-1.0, 1.0}) {
                    std::array<double, 3> f = fractions;
                    // At the end of the range the clamp gives back the same point, whose value
                    // equals `best`, so the strict comparison below does not count it as a move
                    // and the loop can end.
                    f[axis] = std::clamp(f[axis] + direction * step, low[axis], low[axis] + 1);
                    const double v = value(f);
                    if (v > best) {
                        // The move is taken at once, so the next direction or axis is tried from
                        // the new point and not from the start of the sweep.
                        best = v;
                        fractions = f;
                        moved = true;
                    }
                }
        }
    }
}

// A point drawn for the first witness: a cell and the fractions within it.
struct Sample {
    // The plain-double value: it ranks samples and guides the climb, but is not what a witness is
    // offered with.
    double value;
    std::array<int, 3> cell;
    std::array<double, 3> fractions;
};

// The samples of highest value, best first.
void KeepBest(std::vector<Sample>& samples, std::size_t count) {
    // With fewer samples than asked for, all are kept; partial_sort must not be given a middle
    // beyond the end.
    count = std::min(count, samples.size());
    std::partial_sort(samples.begin(), samples.begin() + count, samples.end(),
                      [](const Sample& a, const Sample& b) { return a.value > b.value; });
    samples.resize(count);
}

// How many of the best samples are climbed and enclosed, in both seeding functions.
constexpr int kClimbed = 24;

// Good witnesses first: the best of random points, each climbed by a pattern
// search in plain doubles, then enclosed. A good first lower bound lets the
// search discard almost every cell by its whole-cell bound alone.
void SeedWitness(const JobSpec& spec, const GradientTable& table, BestWitness& best) {
    // A fixed seed makes a resumed run draw the same points again. The blocks of BlockOf carry the
    // whole job's seed range, so ranks running the same program start from the same samples too.
    std::mt19937_64 random(20021985);
    // The distribution includes both ends, hence SeedEnd() - 1; the seed range must hold at least
    // one cell.
    std::uniform_int_distribution<int> cellX(spec.SeedBegin(), spec.SeedEnd() - 1), cellYZ(0, 255);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Sample> samples;
    constexpr int kSamples = 400000;
    for (int n = 0; n < kSamples; ++n) {
        Sample s;
        s.cell = {cellX(random), cellYZ(random), cellYZ(random)};
        // These fractions are not yet on the witness grid; they are rounded after the climb.
        for (int axis = 0; axis < 3; ++axis)
            s.fractions[axis] = AxisLow(spec.octant[axis]) + unit(random);
        const CornerGradients g =
            GradientsAt(table, CodesOf(spec.generator, s.cell[0], s.cell[1], s.cell[2]));
        s.value = ApproximateValue(spec.generator, g, s.fractions);
        samples.push_back(s);
    }
    KeepBest(samples, kClimbed);
    const std::array<double, 3> lows = {AxisLow(spec.octant[0]), AxisLow(spec.octant[1]),
                                        AxisLow(spec.octant[2])};
    for (Sample& s : samples) {
        const CornerGradients g =
            GradientsAt(table, CodesOf(spec.generator, s.cell[0], s.cell[1], s.cell[2]));
        Climb(s.fractions, s.value, 1.0 / 64, lows, [&](const std::array<double, 3>& f) {
            return ApproximateValue(spec.generator, g, f);
        });
        // Rounding may change the value slightly, so s.value is out of date from here on. Offer is
        // given the gradients and the rounded point instead of that value.
        for (double& f : s.fractions) f = OnWitnessGrid(f);
        best.Offer(spec.generator, g, s.cell, s.fractions);
    }
}

// Whether the job's first witness may lie in the coarse cell: one of its own
// cells, in the x cells the witnesses are drawn from.
bool IsSeedCell(const JobSpec& spec, const OctaveSum& sum, const std::array<int, 3>& coarse) {
    // Each axis is tested on its own: some origin must put the cell inside the range. With the
    // single origin 0 and the range 0:256, cell 300 is refused, not folded to 44.
    for (int axis = 0; axis < 3; ++axis) {
        const int begin = axis == 0 ? spec.SeedBegin() : 0;
        const int end = axis == 0 ? spec.SeedEnd() : kPeriodCells;
        const std::vector<int>& origins = sum.AxisOrigins();
        if (std::none_of(origins.begin(), origins.end(), [&](int origin) {
                return coarse[axis] - origin >= begin && coarse[axis] - origin < end;
            }))
            return false;
    }
    return true;
}

// The octave sum's first witness: random points of the coarse cells of every
// region, and points around the job's seed points (where shorter sums peak:
// the peak of a sum with one octave more tends to lie within the finest cell
// of the shorter sum), the best climbed by a pattern search in plain doubles.
void SeedOctaveWitness(const JobSpec& spec, const OctaveSum& sum, BestWitness& best) {
    std::mt19937_64 random(20021985);
    const std::vector<int>& origins = sum.AxisOrigins();
    std::uniform_int_distribution<int> cellX(spec.SeedBegin(), spec.SeedEnd() - 1), cellYZ(0, 255),
        region(0, int(origins.size()) - 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto Approximate = [&](const std::array<int, 3>& coarse,
                                 const std::array<double, 3>& fractions) {
        return sum.Approximate(OctaveSum::WorldPoint(coarse, fractions));
    };
    std::vector<Sample> samples;
    constexpr int kSamples = 200000;
    for (int n = 0; n < kSamples; ++n) {
        Sample s;
        // The region is drawn separately for each axis, so mixed combinations occur, as in the
        // three nested origin loops of RunJob.
        s.cell = {origins[region(random)] + cellX(random), origins[region(random)] + cellYZ(random),
                  origins[region(random)] + cellYZ(random)};
        // Rounded before the climb, since nothing rounds afterwards: Climb then adds only powers
        // of two, the smallest 2^-39.
        for (double& f : s.fractions) f = OnWitnessGrid(unit(random));
        s.value = Approximate(s.cell, s.fractions);
        samples.push_back(s);
    }
    // Around a seed, within the cell of the finest octave of one octave fewer.
    const double reach = std::ldexp(1.0, 2 - spec.octaves);
    // For 5 octaves reach is 2^-3 = 1/8, the cell width of octave 4, which runs at frequency 2^3.
    // The offset covers that much on both sides of the seed.
    std::uniform_real_distribution<double> offset(-reach, reach);
    constexpr int kSamplesPerSeed = 4000;
    for (const std::array<double, 3>& seed : spec.seedPoints) {
        for (int n = 0; n < kSamplesPerSeed; ++n) {
            Sample s;
            for (int axis = 0; axis < 3; ++axis) {
                const double world = seed[axis] + offset(random);
                // floor, not truncation, keeps the fraction non-negative: world -0.25 gives cell
                // -1 and fraction 0.75.
                s.cell[axis] = int(std::floor(world));
                s.fractions[axis] = OnWitnessGrid(world - s.cell[axis]);
            }
            // A point outside the job must not become its witness: the job's cells would be pruned
            // against a value they may not reach. Such draws are dropped without replacement, so a
            // seed near the border yields fewer samples.
            if (!IsSeedCell(spec, sum, s.cell)) continue;
            s.value = Approximate(s.cell, s.fractions);
            samples.push_back(s);
        }
    }
    // Random samples and those around the seeds compete for the same places.
    KeepBest(samples, kClimbed);
    for (Sample& s : samples) {
        // Coarse cells use fractions in [0, 1] whatever the side, so the climb stays within the
        // sampled coarse cell.
        Climb(s.fractions, s.value, 1.0 / 256, {0.0, 0.0, 0.0},
              [&](const std::array<double, 3>& f) { return Approximate(s.cell, f); });
        // The enclosure is computed anew at the final point; the approximate s.value does not
        // enter the witness.
        best.Offer(s.cell, s.fractions, sum.Enclosed(OctaveSum::WorldPoint(s.cell, s.fractions)));
    }
}

// The columns of the job's x range that the current phase has not finished.
std::vector<int> PendingColumns(const JobSpec& spec, const JobState& state) {
    // A column is numbered x * kPeriodCells + y and stands for all z. The marks cover the whole
    // period, but only those of the job's own x range are looked at, so a resumed phase continues
    // with what is left.
    std::vector<int> pending;
    for (int x = spec.xBegin; x < spec.xEnd; ++x)
        for (int y = 0; y < kPeriodCells; ++y)
            if (!state.columnDone[x * kPeriodCells + y]) pending.push_back(x * kPeriodCells + y);
    return pending;
}

// Rounds before splitting, so 59.6 gives "1 min 00 s" and not "60 s". Minutes are not folded into
// hours: 7200 gives "120 min 00 s".
std::string Duration(double seconds) {
    char text[32];
    const long s = std::lround(seconds);
    if (s >= 60)
        std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld s", s);
    return text;
}

}  // namespace

std::string JobSpec::Function() const {
    if (octaves == 0) return FunctionName(generator);
    std::string name = generator == Generator::Improved2002 ? "opnoise2002" : "opnoise1985";
    // The usual 5 octaves at persistence 0.5 are left out of the name; 4 octaves at 0.5 give
    // "opnoise2002 4 0.5". Seventeen digits tell any two doubles apart.
    if (octaves == 5 && persistence == 0.5) return name;
    char text[64];
    std::snprintf(text, sizeof text, " %d %.17g", octaves, persistence);
    return name + text;
}

std::string JobSpec::Key() const {
    std::string key = FunctionName(generator) + (minimum ? " min " : " max ");
    if (octaves > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "octaves %d persistence %a ", octaves, persistence);
        key += text;
        for (int m = 1; m < octaves; ++m)
            if (tail[m] < HUGE_VAL) {
                std::snprintf(text, sizeof text, "tail%d %a ", m, tail[m]);
                key += text;
            }
        if (tailsAssumed) key += "assumed ";
        if (classicOnly) key += "classic ";
    }
    key += OctantSigns(octant);
    const SearchLimits limits;
    char text[96];
    std::snprintf(text, sizeof text, " %d:%d tolerance %a levels %d", xBegin, xEnd,
                  limits.tolerance, limits.maxLevel);
    key += text;
    if (seedBegin >= 0)
        key += " seeded " + std::to_string(seedBegin) + ":" + std::to_string(seedEnd);
    return key;
}

std::string JobSpec::Domain() const {
    std::string domain;
    if (octaves > 0 && generator == Generator::Improved2002) {
        domain = "all x,y,z";  // noise() folds every coordinate onto its absolute value
    } else if (octaves > 0) {
        // Only below kTightBound does the library's rounding of the octaves'
        // shifts stay small enough for a tight row (ComputedOctaveSum.h).
        domain = std::to_string(LowestCoordinate()) + "<=x,y,z<" + std::to_string(int(kTightBound));
    } else {
        domain = OctantDomain(generator, octant);
    }
    if (!WholePeriod())
        domain += ", x cells " + std::to_string(xBegin) + ":" + std::to_string(xEnd) + " mod 256";
    return domain;
}

bool RunJob(const JobSpec& spec, JobState& state, const RunControl& control) {
    if (state.columnDone.size() != std::size_t(kColumnsPerPeriod))
        state.columnDone.assign(kColumnsPerPeriod, 0);
    const GradientTable table = GradientTableOf(spec.generator, spec.minimum);
    const CellBernstein bernstein(spec.generator, spec.octant, table);
    std::unique_ptr<OctaveSum> sum;
    if (spec.octaves > 0)
        sum = std::make_unique<OctaveSum>(OctaveSumSpec{spec.generator, spec.minimum, spec.octaves,
                                                        spec.persistence, spec.tail,
                                                        spec.classicOnly});
    const SearchLimits limits;
    BestWitness best;
    if (state.witness.value.lower > -HUGE_VAL) best.Set(state.witness);
    if (state.phase == Phase::Search) {
        if (sum)
            SeedOctaveWitness(spec, *sum, best);
        else
            SeedWitness(spec, table, best);
    }

    const auto started = Clock::now();
    const double secondsBefore = state.seconds;
    std::mutex mutex;  // guards state while workers run
    // The function's value that a lower bound of the searched one stands for.
    const auto Shown = [&](double lower) {
        if (sum) {
            const double value = lower / sum->AmplitudeSum().upper;
            return spec.minimum ? 1 - value : value;
        }
        return spec.minimum ? -lower : lower;
    };

    while (state.phase != Phase::Done) {
        const std::vector<int> pending = PendingColumns(spec, state);
        const std::size_t phaseColumns = std::size_t(spec.xEnd - spec.xBegin) * kPeriodCells;
        const std::size_t doneBefore = phaseColumns - pending.size();
        std::atomic<std::size_t> next{0}, finished{0};
        std::atomic<bool> abandoned{false};
        std::exception_ptr saveFault;
        const bool searching = state.phase == Phase::Search;
        const double claim = state.searchUpper;

        auto worker = [&] {
            const UpwardRounding upward;
            SearchScratch scratch;
            OctaveScratch octaveScratch;
            for (;;) {
                if ((control.stop && control.stop->load()) || abandoned.load()) return;
                const std::size_t n = next.fetch_add(1);
                if (n >= pending.size()) return;
                const int column = pending[n];
                std::array<int, 3> cell = {column / kPeriodCells, column % kPeriodCells, 0};
                double columnUpper = -HUGE_VAL;
                std::uint64_t refined = 0, splits = 0;
                bool holds = true;
                LevelCounts counts;
                for (int z = 0; z < kPeriodCells && sum; ++z) {
                    // Every region's copy of the coarse cell.
                    for (int ox : sum->AxisOrigins())
                        for (int oy : sum->AxisOrigins())
                            for (int oz : sum->AxisOrigins()) {
                                const std::array<int, 3> coarse = {ox + cell[0], oy + cell[1],
                                                                   oz + z};
                                if (searching)
                                    columnUpper = std::max(
                                        columnUpper, SearchCoarseCell(*sum, coarse, best, limits,
                                                                      true, octaveScratch, counts));
                                else
                                    holds = holds && CoarseCellStaysBelow(*sum, coarse, claim,
                                                                          limits, counts);
                            }
                }
                for (int z = 0; z < kPeriodCells && !sum; ++z) {
                    cell[2] = z;
                    const CornerCodes codes = CodesOf(spec.generator, cell[0], cell[1], z);
                    const double upper = bernstein.WholeCellUpper(codes);
                    if (searching) {
                        if (upper < best.Lower()) continue;
                        ++refined;
                        const double bound = SearchCell(bernstein, bernstein.WholeCell(codes),
                                                        GradientsAt(table, codes), cell, best,
                                                        limits, scratch, splits);
                        columnUpper = std::max(columnUpper, bound);
                    } else {
                        if (upper <= claim) continue;
                        ++refined;
                        holds = holds && CellStaysBelow(bernstein, bernstein.WholeCell(codes),
                                                        claim, limits, splits);
                    }
                }
                std::lock_guard lock(mutex);
                state.columnDone[column] = 1;
                state.cellsRefined += refined;
                state.boxesSplit += splits;
                state.levels += counts;
                if (searching)
                    state.searchUpper = std::max(state.searchUpper, columnUpper);
                else if (!holds)
                    ++state.failedColumns;
                if (control.columnFinished) control.columnFinished(column);
                ++finished;
            }
        };

        const auto phaseStarted = Clock::now();
        std::vector<std::thread> threads;
        for (int t = 0; t < control.threads; ++t) threads.emplace_back(worker);

        auto lastSave = Clock::now();
        auto lastReport = Clock::now();
        while (finished.load() < pending.size() && !(control.stop && control.stop->load())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (searching && control.exchange) control.exchange(best);
            if (control.save &&
                Clock::now() - lastSave > std::chrono::duration<double>(control.saveEvery)) {
                std::lock_guard lock(mutex);
                state.witness = best.Get();
                try {
                    control.save();
                } catch (...) {
                    // A checkpoint that cannot be written ends the run with
                    // its fault, once the workers are back.
                    saveFault = std::current_exception();
                    abandoned = true;
                    break;
                }
                lastSave = Clock::now();
            }
            const double elapsed =
                std::chrono::duration<double>(Clock::now() - phaseStarted).count();
            if (Clock::now() - lastReport < std::chrono::seconds(2)) continue;
            lastReport = Clock::now();
            const std::size_t done = finished.load();
            std::string line;
            {
                std::lock_guard lock(mutex);
                state.seconds =
                    secondsBefore + std::chrono::duration<double>(Clock::now() - started).count();
                state.witness = best.Get();
                const double fraction = double(doneBefore + done) / double(phaseColumns);
                // Left in this phase, plus a verification as long as this
                // search while searching.
                double left = done > 0 ? elapsed / double(done) * double(pending.size() - done) : 0;
                if (searching)
                    left += done > 0 ? elapsed / double(done) * double(phaseColumns) * 0.8 : 0;
                // The key can be long (an octave sum's tails): it is not
                // part of the fixed-size text.
                char text[256];
                std::snprintf(text, sizeof text,
                              ": %s %5.1f%% of %zu cells, best value so far %.12f, %s, about %s "
                              "left",
                              searching ? "search" : "verify", 100 * fraction,
                              phaseColumns * kPeriodCells, Shown(best.Lower()),
                              Duration(state.seconds).c_str(), Duration(left).c_str());
                line = spec.Key() + text;
                if (state.failedColumns > 0)
                    line +=
                        ", " + std::to_string(state.failedColumns) + " columns FAILED verification";
            }
            if (control.report) control.report(line);
        }
        for (std::thread& t : threads) t.join();
        if (saveFault) std::rethrow_exception(saveFault);

        state.witness = best.Get();
        state.seconds =
            secondsBefore + std::chrono::duration<double>(Clock::now() - started).count();
        if (finished.load() < pending.size())
            return false;  // stopped: the state holds the finished columns
        if (searching) {
            // The witness's value is reached, so the maximum is at least its
            // lower bound whatever the cells returned.
            state.searchUpper = std::max(state.searchUpper, state.witness.value.upper);
            state.searchSeconds = state.seconds;
            state.phase = Phase::Verify;
            state.failedColumns = 0;
            state.columnDone.assign(kColumnsPerPeriod, 0);
            if (control.searchOnly) {
                if (control.save) control.save();
                return true;
            }
        } else {
            state.verified = state.failedColumns == 0;
            state.phase = Phase::Done;
        }
        if (control.save) control.save();
    }
    return true;
}

namespace {

// Whether the point lies one witness step inside the face of an extrapolating
// octave's cell, the face that belongs to the cell below: there the search
// offers the point because the face's value is only approached.
bool NextToAFace(int octaves, const std::array<double, 3>& point) {
    for (int k = 0; k < octaves; ++k)
        for (double coordinate : point) {
            const double t = std::ldexp(coordinate, k) + 4096;  // exact at a witness
            if (t < 0 && t - std::trunc(t) <= -1 + std::ldexp(kWitnessGrid, k)) return true;
        }
    return false;
}

// The octave sum's result: F = G / A, and for a minimum 1 - F of the negated
// search, with outward rounding, widened by how far the library's rounding
// (of its evaluation, and for 1985 of its shifts) can move the sum.
JobResult OctaveResultOf(const JobSpec& spec, const JobState& state) {
    const OctaveSum sum({spec.generator, spec.minimum, spec.octaves, spec.persistence, spec.tail,
                         spec.classicOnly});
    const Witness& w = state.witness;
    const ValueEnclosure a = sum.AmplitudeSum();
    Interval f = Interval(w.value.lower, std::max(w.value.lower, state.searchUpper)) /
                 Interval(a.lower, a.upper);
    if (spec.minimum) f = 1.0 - f;
    {
        const std::vector<double> amplitudes = LibraryAmplitudes(spec.octaves, spec.persistence);
        const double deviation = LibraryDeviation(spec.generator, spec.octaves, amplitudes.data(),
                                                  a.lower, spec.LowestCoordinate());
        f += Interval(-deviation, deviation);
    }
    JobResult result;
    result.lower = f.lower();
    result.upper = f.upper();
    result.point = OctaveSum::WorldPoint(w.cell, w.fractions);
    result.attained =
        spec.generator == Generator::Improved2002 || !NextToAFace(spec.octaves, result.point);
    result.value = sum.LibraryValue(result.point);
    result.verified = state.phase == Phase::Done && state.verified && state.failedColumns == 0 &&
                      !spec.tailsAssumed;
    return result;
}

}  // namespace

JobResult ResultOf(const JobSpec& spec, const JobState& state) {
    if (spec.octaves > 0) return OctaveResultOf(spec, state);
    const Witness& w = state.witness;
    JobResult result;
    if (spec.minimum) {
        result.lower = -state.searchUpper;
        result.upper = -w.value.lower;
    } else {
        result.lower = w.value.lower;
        result.upper = state.searchUpper;
    }
    // The library's value at a point is the exact polynomial's up to the
    // rounding of its own evaluation. For 1985 the rounded shift gives it the
    // exact polynomial at a point of the domain, t - 4096 for the rounded t.
    const double rounding =
        double(RawEvaluationRounding(spec.generator, spec.octant != kClassicOctant));
    const Interval widened = Interval(result.lower, result.upper) + Interval(-rounding, rounding);
    result.lower = widened.lower();
    result.upper = widened.upper();
    result.point = WorldPoint(spec.generator, w.cell, w.fractions);
    result.attained = std::find(w.fractions.begin(), w.fractions.end(), -1.0) == w.fractions.end();
    result.value = LibraryValue(spec.generator, result.point);
    result.verified = state.phase == Phase::Done && state.verified && state.failedColumns == 0;
    return result;
}

void ReopenVerification(JobState& state) {
    if (state.phase != Phase::Done) return;
    state.phase = Phase::Verify;
    state.columnDone.assign(kColumnsPerPeriod, 0);
    state.failedColumns = 0;
    state.verified = false;
}

}  // namespace Extremes
