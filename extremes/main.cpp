// extremes: certifies the lowest and highest values of the raw noise
// generators over a period of cells. See README.md.

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CheckedWrite.h"
#include "Checkpoint.h"
#include "Checksum.h"
#include "ComputedOctaveSum.h"
#include "DistinctFiles.h"
#include "FileLock.h"
#ifdef EXTREMES_WITH_MPI
#include "RankedRun.h"
#endif
#include "NoiseUnit.h"
#include "OctantNames.h"
#include "RankBlocks.h"
#include "RowCheck.h"
#include "SearchJob.h"
#include "StopSignal.h"
#include "StoppableOutput.h"
#include "TableFile.h"
#include "TableRows.h"
#include "ToolFaults.h"
#include "ToolOptions.h"

namespace {

using namespace Extremes;

// This process's place in an MPI run; one rank of one without MPI.
struct Process {
    // main sets both from MPI before anything reads them. Without MPI they stay 0 and 1, so this
    // process leads and its checkpoint name gets no suffix.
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
    "                [--reverify]\n"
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
    "  --checkpoint where the state is kept between runs (default extremes-KEY.checkpoint,\n"
    "               KEY a checksum of the jobs asked for); one run at a time may use it\n"
    "  --table      merge the verified rows into the table of certified extremes there\n"
    "               (default: print them)\n"
    "  --reverify   verify the claims of finished jobs in the checkpoint again from scratch\n";

struct Options {
    std::vector<Generator> generators = {Generator::Improved2002, Generator::Lattice1985};
    std::vector<bool> minima = {false, true};
    std::vector<Octant> octants = {kClassicOctant};
    bool octaveSum = false;
    int octaves = 5;
    double persistence = 0.5;
    // --tails none: finer octaves bounded one by one. Otherwise the assumed
    // bounds of the sums of 2, 3, ... octaves, or none given: computed.
    bool tailsNone = false;
    std::vector<double> tails;
    bool classicOnly = false;
    int xBegin = 0, xEnd = kPeriodCells;
    int threads = Platform::DefaultThreadCount();
    std::string checkpoint;  // empty: named after the jobs
    std::string table;
    bool reverify = false;
};

// `value` unless it is not one of `allowed`: then "--name: 'x' is not a or b".
void RequireOneOf(const std::string& option, const std::string& value,
                  const std::vector<std::string>& allowed) {
    for (const std::string& a : allowed)
        if (value == a) return;
    std::string list;
    for (std::size_t i = 0; i < allowed.size(); ++i)
        list += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + allowed[i];
    throw std::invalid_argument(option + ": '" + value + "' is not " + list);
}

// Combinations of options that no job can run, refused before any work.
void RefuseWhatCannotRun(const Options& options) {
    if (!options.octaveSum) return;
    if (options.octants.size() != 1 || options.octants[0] != kClassicOctant)
        throw std::invalid_argument(
            "--octant: the octave sum is searched on its domain only (+++)");
    const int tailBounds = std::max(0, options.octaves - 2);
    if (!options.tails.empty() && int(options.tails.size()) != tailBounds)
        throw std::invalid_argument("--tails: " + std::to_string(options.octaves) +
                                    " octaves take " + std::to_string(tailBounds) +
                                    " bounds (of the sums of 2 to " +
                                    std::to_string(options.octaves - 1) + " octaves), not " +
                                    std::to_string(options.tails.size()));
    // The search cuts the 1985 period where octave k starts to extrapolate,
    // at -4096 / 2^(k-1); the sum's own check would come only after the
    // shorter sums it is bounded by had run.
    const bool lattice = options.generators[0] == Generator::Lattice1985;
    if (lattice && !options.classicOnly && options.octaves > 5)
        throw std::invalid_argument(
            "--octaves: the 1985 octave sum on its full domain is searched for at most 5 "
            "octaves (--domain classic takes more)");
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    // --reverify is the one option without a value: it is taken out here, at
    // the places where an option's name stands, and the pairs go on.
    std::vector<char*> pairs = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--reverify") == 0) {
            options.reverify = true;
            continue;
        }
        pairs.push_back(argv[i]);
        if (i + 1 < argc) pairs.push_back(argv[++i]);
    }
    Platform::ForEachOption(
        int(pairs.size()), pairs.data(), kUsage,
        [&](const std::string& arg, const std::string& value) {
            if (arg == "--function") {
                RequireOneOf(arg, value, {"Perlin", "pPerlin", "opnoise2002", "opnoise1985"});
                options.octaveSum = value.rfind("opnoise", 0) == 0;
                options.generators = {value == "Perlin" || value == "opnoise2002"
                                          ? Generator::Improved2002
                                          : Generator::Lattice1985};
            } else if (arg == "--octaves") {
                options.octaves = int(Platform::WholeNumber(arg, value, 1, kMaxOctaves));
            } else if (arg == "--domain") {
                RequireOneOf(arg, value, {"full", "classic"});
                options.classicOnly = value == "classic";
            } else if (arg == "--tails") {
                options.tailsNone = value == "none";
                options.tails.clear();
                if (!options.tailsNone)
                    for (const std::string& bound : Platform::SplitAt(value, ','))
                        options.tails.push_back(Platform::RealNumber(arg, bound));
            } else if (arg == "--persistence") {
                options.persistence = Platform::RealNumber(arg, value);
                if (!(options.persistence > 0) || options.persistence > 1)
                    throw std::invalid_argument("--persistence: '" + value +
                                                "' is not a number in (0, 1]");
            } else if (arg == "--extreme") {
                RequireOneOf(arg, value, {"max", "min"});
                options.minima = {value == "min"};
            } else if (arg == "--octant") {
                options.octants.clear();
                if (value == "all")
                    options.octants = AllOctants();
                else
                    options.octants.push_back(ParseOctant(value));
            } else if (arg == "--x-cells") {
                const std::vector<std::string> ends = Platform::SplitAt(value, ':');
                if (ends.size() != 2)
                    throw std::invalid_argument(arg + ": '" + value + "' is not A:B");
                options.xBegin = int(Platform::WholeNumber(arg, ends[0], 0, kPeriodCells - 1));
                options.xEnd =
                    int(Platform::WholeNumber(arg, ends[1], options.xBegin + 1, kPeriodCells));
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
    RefuseWhatCannotRun(options);
    return options;
}

void Summarize(const JobSpec& spec, const JobState& state, const JobResult& r) {
    if (!process.Leads()) return;
    Platform::Say(
        "%s on %s: [%.17g, %.17g]%s, width %.3g, %s; witness (%a, %a, %a), library "
        "value %.17g (%lld ulps outside); search %.0f s, whole job %.0f s; %llu cells "
        "refined, %llu boxes halved\n",
        spec.Key().c_str(), spec.Domain().c_str(), r.lower, r.upper,
        r.attained ? "" : " (approached at a face, not reached)", r.upper - r.lower,
        r.verified ? "verified"
                   : ("NOT VERIFIED (" + std::to_string(state.failedColumns) +
                      " columns failed; the row is left out of the table)")
                         .c_str(),
        r.point[0], r.point[1], r.point[2], r.value, UlpsOutside(r.value, r.lower, r.upper),
        state.searchSeconds, state.seconds, (unsigned long long)state.cellsRefined,
        (unsigned long long)state.boxesSplit);
    if (spec.octaves == 0) return;
    Platform::Say("  pieces bounded / kept per depth (both passes):");
    for (int d = 1; d <= spec.octaves + 1; ++d)
        Platform::Say(" %s%d: %llu / %llu", d > spec.octaves ? "below " : "",
                      d > spec.octaves ? spec.octaves : d,
                      (unsigned long long)state.levels.bounded[d],
                      (unsigned long long)state.levels.kept[d]);
    Platform::Say("\n");
}

// The jobs whose finished verification this run has reopened (--reverify).
std::set<std::string> reopened;

// Runs a job from the checkpoint's state to its end; false when stopped.
bool RunToEnd(const Options& options, JobStates& states, const JobSpec& spec) {
    JobState& state = states[spec.Key()];
    if (options.reverify && reopened.insert(spec.Key()).second) {
        ReopenVerification(state);
#ifdef EXTREMES_WITH_MPI
        ReopenVerification(states[BlockOf(spec, {process.rank, process.size}).Key()]);
#endif
    }
    RunControl control;
    control.threads = options.threads;
    control.stop = &Platform::StopRequested();
    control.report = [](const std::string& line) {
        if (process.size > 1)
            Platform::Say("rank %d: %s\n", process.rank, line.c_str());
        else
            Platform::Say("%s\n", line.c_str());
    };
    control.save = [&] { SaveCheckpoint(options.checkpoint, states); };
#ifdef EXTREMES_WITH_MPI
    if (RunOnRanks(spec, states, control, {process.rank, process.size})) return true;
#else
    if (RunJob(spec, states[spec.Key()], control)) return true;
#endif
    SaveCheckpoint(options.checkpoint, states);
    Platform::ReportStopped(options.checkpoint);
    return false;
}

// Fills the job's bounds of the sums of fewer octaves: as given for a trial,
// or from the verified jobs of 2, 3, ... octaves over the whole period, run
// first when the checkpoint does not hold them. False when stopped.
bool BoundTails(const Options& options, JobStates& states, JobSpec& spec) {
    if (options.tailsNone) return true;
    if (!options.tails.empty()) {
        for (int m = 2; m < spec.octaves; ++m) spec.tail[m] = options.tails[m - 2];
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
        const CheckedResult checked = CheckedResultOf(shorter, done);
        if (!checked.fault.empty())
            throw std::runtime_error("the sum of " + std::to_string(m) +
                                     " octaves fails its check (" + checked.fault +
                                     "), so it bounds nothing");
        const JobResult& result = checked.result;
        Summarize(shorter, done, result);
        if (!result.verified)
            throw std::runtime_error("the sum of " + std::to_string(m) +
                                     " octaves was not verified, so it bounds nothing");
        spec.tail[m] = done.searchUpper;
        spec.seedPoints.push_back(OctaveSum::WorldPoint(done.witness.cell, done.witness.fractions));
    }
    return true;
}

// The jobs the options ask for, before the bounds of any shorter octave sums
// are known.
std::vector<JobSpec> RequestedJobs(const Options& options) {
    std::vector<JobSpec> jobs;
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
                    spec.octaves = options.octaves;
                    spec.persistence = options.persistence;
                    spec.classicOnly = options.classicOnly && generator == Generator::Lattice1985;
                }
                jobs.push_back(spec);
            }
        }
    }
    return jobs;
}

// The checkpoint's name when none is given: one per set of jobs, so that
// runs of other jobs in the same folder never share one by accident.
std::string DefaultCheckpoint(const Options& options) {
    Platform::Checksum key;
    for (const JobSpec& spec : RequestedJobs(options)) key.Add(spec.Key() + "\n");
    key.Add(options.tailsNone ? "tails none" : "tails");
    for (double bound : options.tails) {
        char text[32];
        std::snprintf(text, sizeof text, " %a", bound);
        key.Add(text);
    }
    return "extremes-" + key.Hex() + ".checkpoint";
}

int Run(const Options& options) {
    // The 1985 tables are filled once, on this thread, before any worker
    // reads them.
    NoiseUnit::pPerlin(0.5, 0.5, 0.5);
    if (Platform::IsStreamPath(options.checkpoint))
        throw std::runtime_error("the checkpoint must be a file, not " + options.checkpoint);
    // Held to the end of the run: a second run on this checkpoint is refused.
    const Platform::FileLock checkpointLock(options.checkpoint, Platform::FileLock::Wait::No);
    std::vector<std::string> refused;
    JobStates states = LoadCheckpoint(options.checkpoint, &refused);
    for (const std::string& message : refused) Platform::Say("extremes: %s\n", message.c_str());
    std::vector<TableRow> rows, noiseRows;
    bool allVerified = true;
    for (JobSpec spec : RequestedJobs(options)) {
        if (options.octaveSum && !BoundTails(options, states, spec))
            return Platform::kStoppedStatus;
        JobState& state = states[spec.Key()];
        if (!RunToEnd(options, states, spec)) return Platform::kStoppedStatus;
        const CheckedResult checked = CheckedResultOf(spec, state);
        if (!checked.fault.empty()) {
            // A refused claim is no result: the job is not verified, and its
            // row, old or new, is not replaced.
            if (process.Leads())
                Platform::Say(
                    "extremes: %s: no row is written: %s (the job's state stays in %s; "
                    "without that checkpoint the job runs again)\n",
                    spec.Key().c_str(), checked.fault.c_str(), options.checkpoint.c_str());
            allVerified = false;
            continue;
        }
        const JobResult& result = checked.result;
        Summarize(spec, state, result);
        allVerified = allVerified && result.verified;
        rows.push_back(RowOf(spec, result));
        if (spec.octant == kClassicOctant && spec.WholePeriod() && spec.octaves == 0)
            noiseRows.push_back(NoiseRowOf(spec, result));
        // The tight row of the 1985 octave sum holds below kTightBound; every
        // larger coordinate gets the row from each octave's range.
        if (spec.octaves > 0 && spec.WholePeriod() && spec.generator == Generator::Lattice1985)
            rows.push_back(WholeDomainRowOf(spec, result));
    }
    rows.insert(rows.end(), noiseRows.begin(), noiseRows.end());
    if (!process.Leads()) {
        // The leading rank writes the result.
    } else if (options.table.empty()) {
        Platform::WriteStandardOutput(TableText(MergedTable({}, rows)));
    } else {
        MergeIntoTableFile(options.table, rows);
    }
    return allVerified ? Platform::kDoneStatus : Platform::kNotVerifiedStatus;
}

int RunCommand(int argc, char** argv) {
    // A rank's faults name the rank: every rank reports its own.
    const std::string tool = RankedToolName("extremes", {process.rank, process.size});
    return Platform::RunReportingFaults(tool.c_str(), kUsage, [&] {
        Options options = ParseOptions(argc, argv);
#ifdef EXTREMES_WITH_MPI
        AgreeOnCommandLine(argc, argv, {process.rank, process.size});
#endif
        if (options.checkpoint.empty()) options.checkpoint = DefaultCheckpoint(options);
        options.checkpoint = RankCheckpoint(options.checkpoint, {process.rank, process.size});
        Platform::RequireDistinctFiles(
            {{"--checkpoint", options.checkpoint}, {"--table", options.table}});
        Platform::StopOnSignals();
        return Run(options);
    });
}

}  // namespace

int main(int argc, char** argv) {
#ifdef EXTREMES_WITH_MPI
    return RunAsRank(argc, argv, process.rank, process.size,
                     [&] { return RunCommand(argc, argv); });
#else
    return RunCommand(argc, argv);
#endif
}
