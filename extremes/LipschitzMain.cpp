// extremes-lipschitz: certifies the largest gradient norm (the Lipschitz
// constant) of the raw generators, of noise() and of the octave sum. See
// README.md.

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef EXTREMES_WITH_MPI
#include "LipschitzRanks.h"
#include "RankAgreement.h"
#endif
#include "AtomicFile.h"
#include "CellBernstein.h"
#include "Checksum.h"
#include "DecoupledOctaves.h"
#include "DistinctFiles.h"
#include "FileLock.h"
#include "LipschitzCheckpoint.h"
#include "LipschitzSearch.h"
#include "LipschitzTable.h"
#include "NoiseGradient.h"
#include "NoiseUnit.h"
#include "OctantNames.h"
#include "OctaveNormSearch.h"
#include "RankBlocks.h"
#include "StopSignal.h"
#include "StoppableOutput.h"
#include "ToolFaults.h"

namespace {

using namespace Extremes;

// This process's place in an MPI run; one rank of one without MPI.
Ranks process;

// The run's summary, which the leading rank alone prints.
[[gnu::format(printf, 1, 2)]] void Summary(const char* format, ...) {
    if (process.rank != 0) return;
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
}

constexpr const char* kUsage =
    "usage: extremes-lipschitz [--function Perlin|pPerlin|opnoise2002|opnoise1985|all]\n"
    "                          [--octant SSS|all] [--x-cells A:B] [--threads N] [--samples N]\n"
    "                          [--table FILE]\n"
    "                          [--checkpoint FILE] [--reverify]\n"
    "  --function  a raw generator (its noise() row follows from it), or the octave sum\n"
    "              opnoise(5, 0.5) of a version, from that version's noise() row in this\n"
    "              run or in the table; all (the default) runs the four in that order\n"
    "  --octant    the raw generators on the sides of x, y, z given by three signs: +++ (the\n"
    "              default, the classic domain), -++ where x < 0 (2002) or x < -4096 (1985),\n"
    "              ...; all runs the eight; the 1985 octave sum's rows from -4096 need the\n"
    "              seven extrapolating ones of pPerlin, in this run or in the table\n"
    "  --x-cells   search only x cells A to B - 1 of the period (a trial: its row says so,\n"
    "              and no noise() or octave row follows from it)\n"
    "  --threads   threads of the search (default 2)\n"
    "  --samples   random points for the first witness (default 400000)\n"
    "  --octaves   the 2002 octave sums searched: opnoise(N, 0.5), N from 2 to 5, or a list\n"
    "              such as 2,3 (default 2); below 5 the row of opnoise(5, 0.5) follows from\n"
    "              them, over the whole period, by the best split into groups of N octaves\n"
    "  --tolerance that search's relative tolerance (default 0.01): pieces are discarded\n"
    "              at or below the best witness's norm times 1 + R\n"
    "  --table     merge the verified rows into this table (default: print them)\n"
    "  --checkpoint where the raw jobs' state is kept between runs (default\n"
    "              extremes-lipschitz-KEY.checkpoint, KEY a checksum of the jobs asked for);\n"
    "              one run at a time may use it; Ctrl+C saves it, the same command resumes\n"
    "  --reverify  verify the claims of finished jobs in the checkpoint again from scratch\n";

struct Options {
    std::string function = "all";
    std::vector<Octant> octants = {kClassicOctant};
    int xBegin = 0, xEnd = kPeriodCells;
    int threads = 2;
    std::uint64_t samples = 400000;
    double tolerance = 0.01;
    std::vector<int> octaves = {2};
    std::string table;
    std::string checkpoint;  // empty: named after the jobs
    bool reverify = false;
};

int Integer(const char* text, const char* option) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1 << 30)
        throw std::invalid_argument(std::string(option) + " takes a non-negative integer");
    return int(value);
}

// "N" or "N,M,...": distinct octave counts from 2 to 5.
std::vector<int> OctaveCounts(const std::string& text) {
    std::vector<int> counts;
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        const int n = Integer(item.c_str(), "--octaves");
        if (n < 2 || n > OctaveNormSearch::kMaxOctaves ||
            std::find(counts.begin(), counts.end(), n) != counts.end())
            throw std::invalid_argument("--octaves takes distinct counts from 2 to 5");
        counts.push_back(n);
    }
    if (counts.empty() || text.back() == ',')
        throw std::invalid_argument("--octaves takes distinct counts from 2 to 5");
    return counts;
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (option == "--reverify") {
            options.reverify = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
        const char* value = argv[++i];
        if (option == "--function") {
            options.function = value;
            if (options.function != "Perlin" && options.function != "pPerlin" &&
                options.function != "opnoise2002" && options.function != "opnoise1985" &&
                options.function != "all")
                throw std::invalid_argument("unknown function " + options.function);
        } else if (option == "--octant") {
            options.octants =
                std::string(value) == "all" ? AllOctants() : std::vector{ParseOctant(value)};
        } else if (option == "--x-cells") {
            const char* colon = std::strchr(value, ':');
            if (!colon) throw std::invalid_argument("--x-cells takes A:B");
            options.xBegin = Integer(std::string(value, colon).c_str(), "--x-cells");
            options.xEnd = Integer(colon + 1, "--x-cells");
            if (options.xBegin >= options.xEnd || options.xEnd > kPeriodCells)
                throw std::invalid_argument("--x-cells takes 0 <= A < B <= 256");
        } else if (option == "--threads") {
            options.threads = std::max(1, Integer(value, "--threads"));
        } else if (option == "--samples") {
            options.samples = std::max(1, Integer(value, "--samples"));
        } else if (option == "--tolerance") {
            char* end = nullptr;
            options.tolerance = std::strtod(value, &end);
            if (end == value || *end != '\0' || !(options.tolerance >= 0x1p-30) ||
                !(options.tolerance <= 1))
                throw std::invalid_argument("--tolerance takes a number from 2^-30 to 1");
        } else if (option == "--octaves") {
            options.octaves = OctaveCounts(value);
        } else if (option == "--table") {
            options.table = value;
        } else if (option == "--checkpoint") {
            options.checkpoint = value;
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return options;
}

bool WholePeriod(const Options& options) {
    return options.xBegin == 0 && options.xEnd == kPeriodCells;
}

std::string RawDomain(const NormJobSpec& spec, const Options& options) {
    std::string domain = OctantDomain(spec.generator, spec.octant);
    if (!WholePeriod(options))
        domain += ", x cells " + std::to_string(options.xBegin) + ":" +
                  std::to_string(options.xEnd) + " mod 256";
    return domain;
}

std::string NoiseFunction(Generator generator) {
    return generator == Generator::Improved2002 ? "noise2002" : "noise1985";
}
std::string NoiseDomain(Generator generator) {
    return generator == Generator::Improved2002 ? "all x,y,z" : "x,y,z>=-4096";
}
std::int32_t VersionOf(Generator generator) {
    return generator == Generator::Improved2002 ? NoiseUnit::kImprovedVersion
                                                : NoiseUnit::kLatticeVersion;
}

LipschitzRow RowOf(const std::string& function, const std::string& domain, double lower,
                   double upper, const NormWitness& witness, bool verified) {
    // The stored norm: the library's gradient's norm carried with a 64-bit
    // significand and rounded to double once, so that it lies at or above
    // the enclosure's lower end, a double at or below the exact norm.
    const long double gx = witness.gradient[0], gy = witness.gradient[1], gz = witness.gradient[2];
    const double norm = double(std::sqrt(gx * gx + gy * gy + gz * gz));
    return {function,         domain,           lower, upper,   witness.point[0],
            witness.point[1], witness.point[2], norm,  verified};
}

void Print(const NormJobResult& r, const std::string& function) {
    Summary("%s: [%.17g, %.17g], width %.3g (relative %.3g), witness (%.17g, %.17g, %.17g)\n",
            function.c_str(), r.lower, r.upper, r.upper - r.lower, (r.upper - r.lower) / r.upper,
            r.witness.point[0], r.witness.point[1], r.witness.point[2]);
    Summary("  %s; search %.0f s, verification %.0f s, %llu cells refined, %llu boxes split\n",
            r.verified ? "verified" : "NOT verified", r.searchSeconds, r.verifySeconds,
            static_cast<unsigned long long>(r.cellsRefined),
            static_cast<unsigned long long>(r.boxesSplit));
    std::fflush(stdout);
}

NormJobSpec SpecOf(Generator generator, const Octant& octant, const Options& options) {
    NormJobSpec spec;
    spec.generator = generator;
    spec.octant = octant;
    spec.limits = NormLimitsFor(octant);
    spec.xBegin = options.xBegin;
    spec.xEnd = options.xEnd;
    spec.threads = options.threads;
    spec.seedSamples = options.samples;
    spec.report = [](const std::string& line) {
        if (process.size > 1)
            Platform::Say("rank %d: %s\n", process.rank, line.c_str());
        else
            Platform::Say("%s\n", line.c_str());
    };
    return spec;
}

// Halvings per axis below the octave sum's finest octave: far more than a
// piece near the maximum needs to come within the tolerance.
constexpr int kOctaveLevels = 16;

// The searched jobs this run asks for, in order: the raw generators', then
// the 2002 octave sum's.
std::vector<NormJobSpec> RequestedJobs(const Options& options) {
    std::vector<NormJobSpec> jobs;
    for (const Generator g : {Generator::Improved2002, Generator::Lattice1985})
        if (options.function == "all" || options.function == FunctionName(g))
            for (const Octant& octant : options.octants) jobs.push_back(SpecOf(g, octant, options));
    if (options.function == "all" || options.function == "opnoise2002")
        for (const int n : options.octaves) {
            NormJobSpec octaves = SpecOf(Generator::Improved2002, kClassicOctant, options);
            octaves.octaves = n;
            octaves.relativeTolerance = options.tolerance;
            octaves.limits.maxLevel = kOctaveLevels;
            jobs.push_back(octaves);
        }
    return jobs;
}

// The checkpoint's name when none is given: one per set of jobs, so that
// runs of other jobs in the same folder keep theirs.
std::string DefaultCheckpoint(const Options& options) {
    Platform::Checksum key;
    for (const NormJobSpec& spec : RequestedJobs(options)) key.Add(spec.Key() + "\n");
    return "extremes-lipschitz-" + key.Hex() + ".checkpoint";
}

// Runs the job from the checkpoint's state to its end, saving the checkpoint
// every 30 seconds and when stopped; false when stopped.
bool RunToEnd(const NormJobSpec& spec, const Options& options, NormJobStates& states) {
    NormJobState& state = states[spec.Key()];
    if (options.reverify) ReopenVerification(state);
#ifdef EXTREMES_WITH_MPI
    if (options.reverify) ReopenVerification(states[NormBlockOf(spec, process).Key()]);
    const bool done = RunNormOnRanks(
        spec, states, &Platform::StopRequested(),
        [&](const NormJobStates& now) { SaveNormCheckpoint(options.checkpoint, now); }, process);
#else
    NormRunControl control;
    control.stop = &Platform::StopRequested();
    control.save = [&](const NormJobState& now) {
        NormJobStates saved = states;
        saved[spec.Key()] = now;
        SaveNormCheckpoint(options.checkpoint, saved);
    };
    const bool done = RunNormJob(spec, state, control);
#endif
    SaveNormCheckpoint(options.checkpoint, states);
    if (!done) Platform::ReportStopped(options.checkpoint);
    return done;
}

// The raw generator's row and, over the whole period, noise()'s: its gradient
// is the raw one halved (exactly, for the usual window) or 0 where it
// clamps, so its norm is at most half the raw bound; its witness is the raw
// witness, where noise() must not clamp for the row to be written.
std::vector<LipschitzRow> RawRows(const NormJobSpec& spec, const NormJobResult& result,
                                  const Options& options) {
    const Generator generator = spec.generator;
    if (spec.octaves > 0) {
        // The octave sum folds every coordinate as noise() does, so one
        // period of x, y, z >= 0 stands for all of space. A sum of fewer
        // octaves has no row: the five octaves' follows from it.
        Print(result, "opnoise2002 of " + std::to_string(spec.octaves) + " octaves");
        if (spec.octaves != 5) return {};
        const std::string domain = WholePeriod(options) ? "all x,y,z" : RawDomain(spec, options);
        return {RowOf("opnoise2002", domain, result.lower, result.upper, result.witness,
                      result.verified)};
    }
    Print(result, FunctionName(generator) + " on " + RawDomain(spec, options));
    std::vector<LipschitzRow> rows = {RowOf(FunctionName(generator), RawDomain(spec, options),
                                            result.lower, result.upper, result.witness,
                                            result.verified)};
    if (!WholePeriod(options) || spec.octant != kClassicOctant) return rows;
    const auto& p = result.witness.point;
    const NoiseUnit::Gradient g =
        NoiseUnit::noiseGradientOf(VersionOf(generator), p[0], p[1], p[2]);
    const NormWitness noise = EnclosedNorm(p, {g.dx, g.dy, g.dz});
    double upper;
    {
        const UpwardRounding upward;
        upper = result.upper / 2;
    }
    const bool inside = noise.lower > 0 && noise.upper <= upper;
    Summary("%s: [%.17g, %.17g]%s\n", NoiseFunction(generator).c_str(), noise.lower, upper,
            inside ? "" : " (its witness clamps: no row)");
    if (inside)
        rows.push_back(RowOf(NoiseFunction(generator), NoiseDomain(generator), noise.lower, upper,
                             noise, result.verified));
    return rows;
}

// opnoise(5, 0.5) on a domain, each octave bounded on its own by its bound of
// noise() there (DecoupledOctaves.h), all from verified rows. Its witness is
// sought in `box` with the library's own octave gradient.
LipschitzRow OctaveRow(Generator generator, const std::string& domain,
                       const std::vector<double>& octaveBounds, const SampleBox& box,
                       const Options& options) {
    double upper;
    {
        const UpwardRounding upward;
        upper = DecoupledOctaveBound(octaveBounds);
    }
    const std::int32_t version = VersionOf(generator);
    const NormWitness witness = SampledWitness(
        [&](const std::array<double, 3>& p) {
            const NoiseUnit::Gradient g = NoiseUnit::opnoiseGradientOf(
                version, kWindowOctaves, kWindowPersistence, p[0], p[1], p[2]);
            return EnclosedNorm(p, {g.dx, g.dy, g.dz});
        },
        box, options.samples);
    const std::string function =
        generator == Generator::Improved2002 ? "opnoise2002" : "opnoise1985";
    Summary("%s on %s: [%.17g, %.17g], relative width %.3g, witness (%.17g, %.17g, %.17g)\n",
            function.c_str(), domain.c_str(), witness.lower, upper, (upper - witness.lower) / upper,
            witness.point[0], witness.point[1], witness.point[2]);
    return RowOf(function, domain, witness.lower, upper, witness, witness.upper <= upper);
}

// opnoise(5, 0.5) from the sums of fewer octaves searched: the five
// octaves' gradient is the sum of groups of consecutive octaves and single
// ones (OctaveGroupsBound), so its norm is at most the groups' bounds added.
// Its witness is sought with the library's own octave gradient.
LipschitzRow GroupedOctaveRow(const std::vector<std::pair<NormJobSpec, NormJobResult>>& sums,
                              const LipschitzRow& raw, const Options& options) {
    constexpr int kOctaves = 5;
    std::map<int, double> claims;
    bool verified = raw.verified;
    for (const auto& [spec, sum] : sums) {
        claims[spec.octaves] = sum.exactClaim;
        verified = verified && sum.verified;
    }
    double upper;
    {
        const UpwardRounding upward;
        upper = ComputedOctaveNormBound(OctaveGroupsBound(kOctaves, claims, raw.upper));
    }
    // The sum's steepest points are needles: the period is sampled in slabs
    // of x cells, the best points of each climbed.
    constexpr int kSlabs = 16, kSlabCells = kPeriodCells / kSlabs;
    NormWitness witness;
    for (int slab = 0; slab < kSlabs; ++slab) {
        const NormWitness best = SampledWitness(
            [&](const std::array<double, 3>& p) {
                return LibraryOctaveGradientNorm(Generator::Improved2002, kOctaves, p);
            },
            {{double(slab * kSlabCells), 0, 0},
             {double((slab + 1) * kSlabCells), kPeriodCells, kPeriodCells}},
            std::max<std::uint64_t>(1, options.samples / kSlabs));
        if (best.lower > witness.lower) witness = best;
    }
    Summary("opnoise2002: [%.17g, %.17g], relative width %.3g, witness (%.17g, %.17g, %.17g)\n",
            witness.lower, upper, (upper - witness.lower) / upper, witness.point[0],
            witness.point[1], witness.point[2]);
    return RowOf("opnoise2002", "all x,y,z", witness.lower, upper, witness,
                 verified && witness.upper <= upper);
}

const LipschitzRow& RawRowFor(const std::vector<LipschitzRow>& rows) {
    for (const LipschitzRow& row : rows)
        if (row.function == "Perlin" && row.domain == "x,y,z>=0" && row.verified) return row;
    throw std::runtime_error("no verified Perlin row in this run or the table: run it first");
}

std::vector<LipschitzRow> ReadTable(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return ParseLipschitzTable(text.str());
}

const LipschitzRow* VerifiedRow(const std::string& function, const std::string& domain,
                                const std::vector<LipschitzRow>& rows) {
    for (const LipschitzRow& row : rows)
        if (row.function == function && row.domain == domain && row.verified) return &row;
    return nullptr;
}

const LipschitzRow& NoiseRowFor(Generator generator, const std::vector<LipschitzRow>& rows) {
    if (const LipschitzRow* row =
            VerifiedRow(NoiseFunction(generator), NoiseDomain(generator), rows))
        return *row;
    throw std::runtime_error("no verified " + NoiseFunction(generator) +
                             " row in this run or the table: run its raw generator first");
}

// The 1985 octave sum's rows from its noise() row (the 2002 one comes from
// its searched groups of octaves): on x,y,z>=-256 and -256<=x,y,z<4096,
// where no octave extrapolates, and, once pPerlin's seven extrapolating
// octants are certified, on the domains from -4096, where every octave but
// the first may extrapolate along any axis and there takes at most half
// pPerlin's bound of the octant (noise()'s gradient is half the raw one, or 0
// where it clamps), and on all of space, where the first may too.
std::vector<LipschitzRow> LatticeOctaveRows(const std::vector<LipschitzRow>& known,
                                            const Options& options) {
    constexpr Generator generator = Generator::Lattice1985;
    const LipschitzRow& noise = NoiseRowFor(generator, known);
    const std::vector<double> uniform(kWindowOctaves, noise.upper);
    // One witness, sought where no octave extrapolates, serves both domains.
    std::vector<LipschitzRow> rows = {
        OctaveRow(generator, "x,y,z>=-256", uniform, {{-256, -256, -256}, {0, 0, 0}}, options)};
    rows.push_back(rows.front());
    rows.back().domain = "-256<=x,y,z<4096";
    // noise()'s bound on each octant, the classic one from its own row.
    std::map<Octant, double> octantBounds = {{kClassicOctant, noise.upper}};
    for (const Octant& octant : AllOctants()) {
        if (octant == kClassicOctant) continue;
        const LipschitzRow* raw = VerifiedRow("pPerlin", OctantDomain(generator, octant), known);
        if (!raw) {
            Platform::Say(
                "extremes-lipschitz: no verified pPerlin row on %s in this run or the table: "
                "no opnoise1985 rows from -4096 (run --function pPerlin --octant all first)\n",
                OctantDomain(generator, octant).c_str());
            return rows;
        }
        const UpwardRounding upward;
        octantBounds[octant] = raw->upper / 2;
    }
    const auto octaveBoundsFrom = [&](double lowest) {
        std::vector<double> bounds;
        for (int k = 1; k <= kWindowOctaves; ++k) {
            double bound = 0;
            for (const Octant& octant : ReachableOctants(k, lowest))
                bound = std::max(bound, octantBounds[octant]);
            bounds.push_back(bound);
        }
        return bounds;
    };
    const std::vector<double> octaveBounds = octaveBoundsFrom(-4096);
    // One witness serves both domains: it is sought where both hold.
    const LipschitzRow bounded = OctaveRow(generator, "-4096<=x,y,z<4096", octaveBounds,
                                           {{-4096, -4096, -4096}, {4096, 4096, 4096}}, options);
    LipschitzRow unbounded = bounded;
    unbounded.domain = "x,y,z>=-4096";
    rows.push_back(unbounded);
    rows.push_back(bounded);
    // On all of space the first octave may extrapolate too. Its witness is
    // sought below -4096, or is the one from -4096 where that is steeper.
    LipschitzRow everywhere = OctaveRow(generator, "all x,y,z", octaveBoundsFrom(-HUGE_VAL),
                                        {{-8192, -8192, -8192}, {-4096, -4096, -4096}}, options);
    if (bounded.lower > everywhere.lower) {
        everywhere.lower = bounded.lower;
        everywhere.x = bounded.x, everywhere.y = bounded.y, everywhere.z = bounded.z;
        everywhere.norm = bounded.norm;
        // Its enclosure lies below bounded.upper, which holds on less.
        everywhere.verified = bounded.verified && bounded.upper <= everywhere.upper;
        Summary("opnoise1985 on all x,y,z: the witness from -4096 is steeper, %.17g\n",
                everywhere.lower);
    }
    rows.push_back(everywhere);
    return rows;
}

int Run(const Options& options) {
    if (Platform::IsStreamPath(options.checkpoint))
        throw std::runtime_error("the checkpoint must be a file, not " + options.checkpoint);
    // Held to the end of the run: a second run on this checkpoint is refused.
    const Platform::FileLock checkpointLock(options.checkpoint, Platform::FileLock::Wait::No);
    std::vector<std::string> refused;
    NormJobStates states = LoadNormCheckpoint(options.checkpoint, &refused);
    for (const std::string& message : refused)
        Platform::Say("extremes-lipschitz: %s\n", message.c_str());
    std::vector<LipschitzRow> rows;
    const auto wants = [&](const char* f) {
        return options.function == "all" || options.function == f;
    };
    // The sums of fewer than five octaves, whose row of five follows from
    // them, unless the five were searched too.
    std::vector<std::pair<NormJobSpec, NormJobResult>> octaveSums;
    bool fiveSearched = false;
    for (const NormJobSpec& spec : RequestedJobs(options)) {
        if (!RunToEnd(spec, options, states)) return Platform::kStoppedStatus;
        const NormJobResult result = ResultOf(spec, states[spec.Key()]);
        for (const LipschitzRow& row : RawRows(spec, result, options)) rows.push_back(row);
        if (spec.octaves > 0 && spec.octaves < 5) octaveSums.push_back({spec, result});
        fiveSearched = fiveSearched || spec.octaves == 5;
    }
    if (WholePeriod(options)) {
        std::vector<LipschitzRow> known = ReadTable(options.table);
        known = MergedLipschitzTable(known, rows);
        if (!octaveSums.empty() && !fiveSearched)
            rows.push_back(GroupedOctaveRow(octaveSums, RawRowFor(known), options));
        if (wants("opnoise1985"))
            for (const LipschitzRow& row : LatticeOctaveRows(known, options)) rows.push_back(row);
    }
    bool allVerified = true;
    for (const LipschitzRow& row : rows) allVerified = allVerified && row.verified;
    if (process.rank != 0) {
        // The leading rank writes the result.
    } else if (options.table.empty()) {
        std::fputs(LipschitzTableText(rows).c_str(), stdout);
    } else {
        MergeIntoLipschitzFile(options.table, rows);
    }
    return allVerified ? Platform::kDoneStatus : Platform::kNotVerifiedStatus;
}

int RunCommand(int argc, char** argv) {
    // A rank's faults name the rank: every rank reports its own.
    const std::string tool = RankedToolName("extremes-lipschitz", process);
    return Platform::RunReportingFaults(tool.c_str(), kUsage, [&] {
        Options options = Parse(argc, argv);
#ifdef EXTREMES_WITH_MPI
        AgreeOnCommandLine(argc, argv, process);
#endif
        if (options.checkpoint.empty()) options.checkpoint = DefaultCheckpoint(options);
        options.checkpoint = RankCheckpoint(options.checkpoint, process);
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
