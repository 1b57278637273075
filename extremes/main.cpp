// extremes: certifies the lowest and highest values of the raw noise
// generators over a period of cells. See README.md.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Checkpoint.h"
#include "ComputedOctaveSum.h"
#ifdef EXTREMES_WITH_MPI
#include <mpi.h>

#include "RankedRun.h"
#endif
#include "NoiseUnit.h"
#include "SearchJob.h"
#include "StopSignal.h"
#include "TableRows.h"
#include "ToolFaults.h"
#include "ToolOptions.h"

namespace {

using namespace Extremes;

// This process's place in an MPI run; one rank of one without MPI.
struct Process {
    int rank = 0;
    int size = 1;
    bool Leads() const { return rank == 0; }
} process;

constexpr const char* kUsage =
    "usage: extremes [--function Perlin|pPerlin|opnoise2002|opnoise1985] [--extreme max|min]\n"
    "                [--octaves N] [--persistence P] [--tails none|V2,V3,...]\n"
    "                [--domain full|classic]\n"
    "                [--octant SSS|all]\n"
    "                [--x-cells A:B] [--threads N] [--checkpoint FILE] [--table FILE]\n"
    "  --function   a raw generator, or the octave sum of noise() under a version\n"
    "  --octaves    octaves of the octave sum (default 5; at most 5 for 1985 on its full\n"
    "               domain)\n"
    "  --persistence  amplitude ratio of the octave sum (default 0.5)\n"
    "  --tails      none: bound finer octaves one by one; V2,V3,...: assumed bounds of the\n"
    "               sums of 2, 3, ... octaves (a trial: never verified); default: run those\n"
    "               sums over the whole period first and use their certified bounds\n"
    "  --domain     the 1985 octave sum on x, y, z >= -4096 (full, the default) or only\n"
    "               where no octave extrapolates, x, y, z >= -4096 / 2^(N-1) (classic)\n"
    "  --octant     signs of the three coordinates' sides, e.g. +++ (the default) or -++;\n"
    "               'all' runs the eight octants\n"
    "  --x-cells    only the cells A..B-1 along x (a trial on part of the period)\n"
    "  --checkpoint where the state is kept between runs (default extremes.checkpoint)\n"
    "  --table      merge the verified rows into the table of certified extremes there\n"
    "               (default: print them)\n";

struct Options {
    std::vector<Generator> generators = {Generator::Improved2002, Generator::Lattice1985};
    std::vector<bool> minima = {false, true};
    std::vector<Octant> octants = {kClassicOctant};
    bool octaveSum = false;
    int octaves = 5;
    double persistence = 0.5;
    std::string tails;
    bool classicOnly = false;
    int xBegin = 0, xEnd = kPeriodCells;
    int threads = Platform::DefaultThreadCount();
    std::string checkpoint = "extremes.checkpoint";
    std::string table;
};

Octant ParseOctant(const std::string& text) {
    if (text.size() != 3) throw std::invalid_argument("octant must be three signs such as +-+");
    Octant octant;
    for (int a = 0; a < 3; ++a) {
        if (text[a] != '+' && text[a] != '-')
            throw std::invalid_argument("octant must be three signs such as +-+");
        octant[a] = text[a] == '+' ? Side::NonNegative : Side::Negative;
    }
    return octant;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    Platform::ForEachOption(
        argc, argv, kUsage, [&](const std::string& arg, const std::string& value) {
            if (arg == "--function") {
                if (value != "Perlin" && value != "pPerlin" && value != "opnoise2002" &&
                    value != "opnoise1985")
                    throw std::invalid_argument(
                        "function is Perlin, pPerlin, opnoise2002 or opnoise1985");
                options.octaveSum = value.rfind("opnoise", 0) == 0;
                options.generators = {value == "Perlin" || value == "opnoise2002"
                                          ? Generator::Improved2002
                                          : Generator::Lattice1985};
            } else if (arg == "--octaves") {
                options.octaves = std::stoi(value);
                if (options.octaves < 1 || options.octaves > kMaxOctaves)
                    throw std::invalid_argument("octaves must be 1 to " +
                                                std::to_string(kMaxOctaves));
            } else if (arg == "--domain") {
                if (value != "full" && value != "classic")
                    throw std::invalid_argument("domain is full or classic");
                options.classicOnly = value == "classic";
            } else if (arg == "--tails") {
                options.tails = value;
            } else if (arg == "--persistence") {
                options.persistence = std::stod(value);
                if (!(options.persistence > 0) || options.persistence > 1)
                    throw std::invalid_argument("persistence must be in (0, 1]");
            } else if (arg == "--extreme") {
                if (value != "max" && value != "min")
                    throw std::invalid_argument("extreme is max or min");
                options.minima = {value == "min"};
            } else if (arg == "--octant") {
                options.octants.clear();
                if (value == "all") {
                    for (int bits = 0; bits < 8; ++bits)
                        options.octants.push_back({bits & 1 ? Side::Negative : Side::NonNegative,
                                                   bits & 2 ? Side::Negative : Side::NonNegative,
                                                   bits & 4 ? Side::Negative : Side::NonNegative});
                } else {
                    options.octants.push_back(ParseOctant(value));
                }
            } else if (arg == "--x-cells") {
                if (std::sscanf(value.c_str(), "%d:%d", &options.xBegin, &options.xEnd) != 2 ||
                    options.xBegin < 0 || options.xEnd > kPeriodCells ||
                    options.xBegin >= options.xEnd)
                    throw std::invalid_argument("x-cells is A:B with 0 <= A < B <= 256");
            } else if (arg == "--threads") {
                options.threads = Platform::ThreadCount(value);
            } else if (arg == "--checkpoint") {
                options.checkpoint = value;
            } else if (arg == "--table") {
                options.table = value;
            } else {
                return false;
            }
            return true;
        });
    return options;
}

void Summarize(const JobSpec& spec, const JobState& state, const JobResult& r) {
    if (!process.Leads()) return;
    std::fprintf(stderr,
                 "%s on %s: [%.17g, %.17g]%s, width %.3g, %s; witness (%a, %a, %a), library "
                 "value %.17g (%lld ulps outside); search %.0f s, whole job %.0f s; %llu cells "
                 "refined, %llu boxes halved\n",
                 spec.Key().c_str(), spec.Domain().c_str(), r.lower, r.upper,
                 r.attained ? "" : " (approached at a face, not reached)", r.upper - r.lower,
                 r.verified ? "verified"
                            : ("NOT VERIFIED (" + std::to_string(state.failedColumns) +
                               " columns failed; the row is left out of the table)")
                                  .c_str(),
                 r.point[0], r.point[1], r.point[2], r.value,
                 UlpsOutside(r.value, r.lower, r.upper), state.searchSeconds, state.seconds,
                 (unsigned long long)state.cellsRefined, (unsigned long long)state.boxesSplit);
    if (spec.octaves == 0) return;
    std::fprintf(stderr, "  pieces bounded / kept per depth (both passes):");
    for (int d = 1; d <= spec.octaves + 1; ++d)
        std::fprintf(stderr, " %s%d: %llu / %llu", d > spec.octaves ? "below " : "",
                     d > spec.octaves ? spec.octaves : d,
                     (unsigned long long)state.levels.bounded[d],
                     (unsigned long long)state.levels.kept[d]);
    std::fprintf(stderr, "\n");
}

// Runs a job from the checkpoint's state to its end; false when stopped.
bool RunToEnd(const Options& options, JobStates& states, const JobSpec& spec) {
    JobState& state = states[spec.Key()];
    RunControl control;
    control.threads = options.threads;
    control.stop = &Platform::StopRequested();
    control.report = [](const std::string& line) {
        if (process.size > 1)
            std::fprintf(stderr, "rank %d: %s\n", process.rank, line.c_str());
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    };
    control.save = [&] { SaveCheckpoint(options.checkpoint, states); };
#ifdef EXTREMES_WITH_MPI
    if (state.phase == Phase::Done) return true;
    if (RunOnRanks(spec, states, control, {process.rank, process.size})) return true;
#else
    if (RunJob(spec, state, control)) return true;
#endif
    SaveCheckpoint(options.checkpoint, states);
    Platform::ReportStopped(options.checkpoint);
    return false;
}

// Fills the job's bounds of the sums of fewer octaves: as given for a trial,
// or from the verified jobs of 2, 3, ... octaves over the whole period, run
// first when the checkpoint does not hold them. False when stopped.
bool BoundTails(const Options& options, JobStates& states, JobSpec& spec) {
    if (options.tails == "none") return true;
    if (!options.tails.empty()) {
        std::stringstream in(options.tails);
        std::string value;
        for (int m = 2; m < spec.octaves; ++m) {
            if (!std::getline(in, value, ','))
                throw std::invalid_argument("--tails needs a bound for each of 2 to " +
                                            std::to_string(spec.octaves - 1) + " octaves");
            spec.tail[m] = std::stod(value);
        }
        spec.tailsAssumed = true;
        return true;
    }
    for (int m = 2; m < spec.octaves; ++m) {
        JobSpec shorter = spec;
        shorter.octaves = m;
        shorter.xBegin = 0;
        shorter.xEnd = kPeriodCells;
        shorter.tail = OctaveSumSpec::Unknown();
        for (int j = 2; j < m; ++j) shorter.tail[j] = spec.tail[j];
        if (!RunToEnd(options, states, shorter)) return false;
        const JobState& done = states[shorter.Key()];
        const JobResult result = ResultOf(shorter, done);
        Summarize(shorter, done, result);
        if (!result.verified)
            throw std::runtime_error("the sum of " + std::to_string(m) +
                                     " octaves was not verified, so it bounds nothing");
        spec.tail[m] = done.searchUpper;
        spec.seedPoints.push_back(OctaveSum::WorldPoint(done.witness.cell, done.witness.fractions));
    }
    return true;
}

int Run(const Options& options) {
    // The 1985 tables are filled once, on this thread, before any worker
    // reads them.
    NoiseUnit::pPerlin(0.5, 0.5, 0.5);
    JobStates states = LoadCheckpoint(options.checkpoint);
    std::vector<TableRow> rows, noiseRows;
    bool allVerified = true;
    for (Generator generator : options.generators) {
        for (const Octant& octant : options.octants) {
            for (bool minimum : options.minima) {
                JobSpec spec;
                spec.generator = generator;
                spec.minimum = minimum;
                spec.octant = octant;
                spec.xBegin = options.xBegin;
                spec.xEnd = options.xEnd;
                if (options.octaveSum) {
                    if (octant != kClassicOctant)
                        throw std::invalid_argument(
                            "the octave sum is searched on its domain only");
                    spec.octaves = options.octaves;
                    spec.persistence = options.persistence;
                    spec.classicOnly = options.classicOnly && generator == Generator::Lattice1985;
                }
                if (options.octaveSum && !BoundTails(options, states, spec)) return 130;
                JobState& state = states[spec.Key()];
                if (!RunToEnd(options, states, spec)) return 130;
                const JobResult result = ResultOf(spec, state);
                Summarize(spec, state, result);
                allVerified = allVerified && result.verified;
                rows.push_back(RowOf(spec, result));
                if (octant == kClassicOctant && spec.WholePeriod() && spec.octaves == 0)
                    noiseRows.push_back(NoiseRowOf(spec, result));
                // The tight row of the 1985 octave sum holds below kTightBound;
                // every larger coordinate gets the row from each octave's range.
                if (spec.octaves > 0 && spec.WholePeriod() && generator == Generator::Lattice1985)
                    rows.push_back(WholeDomainRowOf(spec, result));
            }
        }
    }
    rows.insert(rows.end(), noiseRows.begin(), noiseRows.end());
    if (!process.Leads()) {
        // The leading rank writes the result.
    } else if (options.table.empty()) {
        std::cout << TableText(MergedTable({}, rows));
    } else {
        std::vector<TableRow> existing;
        if (std::ifstream in(options.table); in) {
            std::stringstream text;
            text << in.rdbuf();
            existing = ParseTable(text.str());
            if (existing.empty() && text.str().find('\n') + 1 < text.str().size())
                throw std::runtime_error(options.table + " is not a table of this tool");
        }
        const std::string temporary = options.table + ".new";
        {
            std::ofstream out(temporary, std::ios::trunc);
            out << TableText(MergedTable(existing, rows));
            if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
        }
        if (std::rename(temporary.c_str(), options.table.c_str()) != 0)
            throw std::runtime_error("cannot replace " + options.table);
    }
    return allVerified ? 0 : 1;
}

int RunCommand(int argc, char** argv) {
    return Platform::RunReportingFaults("extremes", kUsage, [&] {
        Options options = ParseOptions(argc, argv);
        // Each rank keeps the state of its own blocks.
        if (process.size > 1)
            options.checkpoint +=
                ".rank" + std::to_string(process.rank) + "of" + std::to_string(process.size);
        Platform::StopOnSignals();
        return Run(options);
    });
}

}  // namespace

int main(int argc, char** argv) {
#ifdef EXTREMES_WITH_MPI
    // Only the main thread of each rank calls MPI; the workers never do.
    int provided = 0;
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
    MPI_Comm_rank(MPI_COMM_WORLD, &process.rank);
    MPI_Comm_size(MPI_COMM_WORLD, &process.size);
    const int status = RunCommand(argc, argv);
    // A rank that failed or stopped leaves the others waiting in a
    // collective: end them all.
    if (status != 0 && status != 1) MPI_Abort(MPI_COMM_WORLD, status);
    MPI_Finalize();
    return status;
#else
    return RunCommand(argc, argv);
#endif
}
