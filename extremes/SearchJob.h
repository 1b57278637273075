#pragma once

// One certified extreme: the search over the cells of a period on both cores,
// then the pass that re-bounds every cell against the claim. The state of a
// job is plain data so that it can be written to a checkpoint and resumed.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CellPolynomial.h"
#include "CellSearch.h"
#include "OctaveSearch.h"

namespace Extremes {

// The version of the search: a checkpoint written by another version is never
// resumed. Raise it whenever a change could alter a job's state or result.
inline constexpr const char* kToolVersion = "5";

struct JobSpec {
    Generator generator = Generator::Improved2002;
    bool minimum = false;
    Octant octant = kClassicOctant;
    int xBegin = 0;  // the cells searched along x: all 256, or fewer for a trial
    int xEnd = kPeriodCells;
    // 0 for the raw generator; otherwise the octave sum opnoise(octaves,
    // persistence) of noise() under the generator's version (classic octant
    // only; its cells are the coarse cells of the first octave).
    int octaves = 0;
    double persistence = 0.5;
    // Upper bounds of the sums of fewer octaves (OctaveSumSpec::tail), from
    // verified jobs, or given for a trial: then the job is never verified.
    std::array<double, kMaxOctaves + 1> tail = OctaveSumSpec::Unknown();
    bool tailsAssumed = false;
    // The 1985 octave sum only where no octave extrapolates: x, y, z >=
    // -4096 / 2^(octaves - 1), one period of coarse cells.
    bool classicOnly = false;

    // The x cells the first witnesses are drawn from: the searched ones
    // unless set (a rank of an MPI run draws from the whole job's, so that
    // every rank starts from the witness the threaded run starts from).
    int seedBegin = -1, seedEnd = -1;
    int SeedBegin() const { return seedBegin >= 0 ? seedBegin : xBegin; }
    int SeedEnd() const { return seedBegin >= 0 ? seedEnd : xEnd; }

    // World points where shorter sums of the same octaves peak (their
    // witnesses): the first witness is also sought around them, in the job's
    // own cells. Not in the key: the certified extreme does not depend on
    // where the search starts.
    std::vector<std::array<double, 3>> seedPoints;

    bool WholePeriod() const { return xBegin == 0 && xEnd == kPeriodCells; }
    // The lowest coordinate of a 1985 octave sum's domain: -4096, or where
    // no octave extrapolates -4096 / 2^(octaves - 1).
    int LowestCoordinate() const { return classicOnly ? -(4096 >> (octaves - 1)) : -4096; }

    // Identifies the job in a checkpoint with every parameter that shapes its
    // state, e.g. "Perlin max +++ 0:256 tolerance 0x1.b7cdfd9d7bdbbp-33 levels 40".
    std::string Key() const;
    // The function as the table names it: Perlin, pPerlin, opnoise2002 (5
    // octaves, persistence 0.5, as the window draws it) or e.g.
    // "opnoise2002 8 0.5" for another octave sum.
    std::string Function() const;
    // The domain as the table states it, e.g. "x,y,z>=0", or
    // "x,y,z>=0, x cells 40:42 mod 256" for a run over part of the period.
    std::string Domain() const;
};

enum class Phase { Search, Verify, Done };

// Work is handed out in columns: all z cells of one (x, y).
inline constexpr int kColumnsPerPeriod = kPeriodCells * kPeriodCells;

struct JobState {
    Phase phase = Phase::Search;
    std::vector<std::uint8_t> columnDone;  // per column of the current phase
    Witness witness;                       // of the searched polynomial
    double searchUpper = -HUGE_VAL;        // largest cell bound so far
    bool verified = false;
    // Columns of the verification where a cell did not stay below the claim;
    // kept in the checkpoint so that a resumed run still reports them.
    std::uint64_t failedColumns = 0;
    double seconds = 0;              // spent in earlier runs and this one
    std::uint64_t cellsRefined = 0;  // cells whose whole-cell bound did not settle them
    std::uint64_t boxesSplit = 0;    // halvings in those cells
    double searchSeconds = 0;
    LevelCounts levels;  // octave sums: pieces bounded and kept per depth, both passes
};

// What a job ends with, for the function itself (not negated).
struct JobResult {
    double lower;
    double upper;
    std::array<double, 3> point;  // the witness in world coordinates
    double value;                 // the library's value there
    bool attained;                // false for a supremum that the domain only approaches
    bool verified;                // the verification pass ran to its end and every cell held
};

struct RunControl {
    int threads = 2;
    const std::atomic<bool>* stop = nullptr;
    // Called from the running thread about once a second with a progress line,
    // and every `saveEvery` seconds to write a checkpoint.
    std::function<void(const std::string&)> report;
    std::function<void()> save;
    double saveEvery = 30;
    // Called on a worker thread, with the state locked, each time a column is
    // marked done (for instance to stop a run at a chosen column).
    std::function<void(int column)> columnFinished;
    // Called from the running thread about five times a second while
    // searching, to trade the best lower bound with other processes.
    std::function<void(BestWitness&)> exchange;
    // Returns true after the search, leaving the verification (of a claim
    // that other processes may still raise) for a later call.
    bool searchOnly = false;
};

// Runs the job from its state until it is done or stopped; true when done.
bool RunJob(const JobSpec& spec, JobState& state, const RunControl& control);

JobResult ResultOf(const JobSpec& spec, const JobState& state);

// Sends a finished job back to its verification, from scratch, keeping the
// claim and the witness it found: the next RunJob checks the claim again.
void ReopenVerification(JobState& state);

}  // namespace Extremes
