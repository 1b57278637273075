#pragma once

// The certified Lipschitz constant of a raw generator: the largest Euclidean
// norm of its gradient, as the library computes it, at any double point of
// the classic domain. A branch and bound over the cells of one period bounds
// the exact polynomial's gradient (GradientBernstein), a second pass re-bounds
// every cell against the claim, and the claim is widened by the library's
// rounding of the gradient (NoiseGradient.h states its error bound). Lower
// bounds are the library's own gradients at points, their norms enclosed with
// outward rounding.

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "CellPolynomial.h"
#include "GradientBernstein.h"

namespace Extremes {

// The library's gradient at a world point and the enclosure of its norm.
struct NormWitness {
    std::array<double, 3> point{};
    std::array<double, 3> gradient{};
    double lower = -HUGE_VAL;
    double upper = -HUGE_VAL;
};

// The library's gradient at a world point (computed with the processor's
// default rounding, whatever the caller's), its norm enclosed.
NormWitness LibraryGradientNorm(Generator generator, const std::array<double, 3>& point);

// The library's own gradient of opnoise(octaves, 0.5) under the generator's
// version at a point (in the default rounding), its norm enclosed.
NormWitness LibraryOctaveGradientNorm(Generator generator, int octaves,
                                      const std::array<double, 3>& point);

// The enclosed norm of some gradient at a point.
using NormAt = std::function<NormWitness(const std::array<double, 3>&)>;

// The norm of a gradient as the library stores it, enclosed.
NormWitness EnclosedNorm(const std::array<double, 3>& point, const std::array<double, 3>& gradient);

// Where the witnesses are sought: low <= coordinate < high per axis.
struct SampleBox {
    std::array<double, 3> low, high;
};

// The best of many random points of the box, climbed from the best few by a
// pattern search; the first witness of a search, and the witness of the
// octave sums.
NormWitness SampledWitness(const NormAt& norm, const SampleBox& box, std::uint64_t samples);

// The best witness so far, shared by the threads.
class BestNorm {
  public:
    double Lower() const { return lower_.load(std::memory_order_relaxed); }
    NormWitness Get() const;
    void Offer(const NormWitness& witness);

  private:
    std::atomic<double> lower_{-HUGE_VAL};
    mutable std::mutex mutex_;
    NormWitness best_;
};

struct NormSearchLimits {
    double tolerance = 2e-10;  // a cell is done when its bound is this close to a norm reached
    int maxLevel = 40;         // halvings per axis
};

// An upper bound of the exact gradient's norm on the cell: below the shared
// lower bound, or within the tolerance of a norm reached. Points met on the
// way are offered to `best`. Run under UpwardRounding.
double SearchCellNorm(const GradientBernstein& bernstein, const CornerCodes& codes,
                      const std::array<int, 3>& cell, BestNorm& best,
                      const NormSearchLimits& limits, std::uint64_t& splits);

// Whether the exact gradient's norm stays at or below `claim` on the cell,
// halving boxes down to the level limit. Run under UpwardRounding.
bool CellNormStaysBelow(const GradientBernstein& bernstein, const CornerCodes& codes, double claim,
                        const NormSearchLimits& limits, std::uint64_t& splits);

// A bound of the library's computed norm from one of the exact gradient's:
// each component lies within 2^-53 |D| + 2^-56 M + 2^-1075 of the exact one
// (see NoiseGradient.h; the last term is the rounding of a component below
// the normal doubles), M being the derivative evaluated as the library evaluates
// it but on magnitudes, every difference taken as a sum. On the classic
// domains M < 256: an offset counts at most 2, a corner value at most 4 (2002:
// two entries of magnitude 1) or 2 sqrt(3) (1985: unit gradients), a
// difference of two at most 8, each interpolation a + t (b - a) at most three
// times its inputs, so along x at most 15/8 * 9 * 8 for the fade's slope
// times the differences plus 27 for the interpolated gradient components
// (162 in all; taking 256 leaves far more than 2^-1075 to spare). So the
// computed norm is at most |D| (1 + 2^-53) + 2^-56 * 256 sqrt(3) <
// |D| (1 + 2^-53) + 2^-47.2; this is a rounded-up cover of that.
//
// Where a fraction lies in [-1, 0] its fade weight s lies in [0, 5] (each
// interpolation then at most 11 times its inputs) and the fade's slope is at
// most 12; the offsets still count at most 2, so the corner values stay below
// 2 sqrt(3). With all three axes there, M is at most 12 * 4 sqrt(3) * 11^2 +
// 11^3 < 2^14, and the computed norm is at most |D| (1 + 2^-53) +
// 2^-42 sqrt(3): covered by |D| (1 + 2^-52) + 2^-41 in every extrapolating
// octant.
double ComputedNormBound(double exactBound, const Octant& octant = kClassicOctant);

// The version of the norm search: a checkpoint written by another version is
// never resumed. Raise it whenever a change could alter a job's state or result.
inline constexpr const char* kNormSearchVersion = "1";

struct NormJobResult {
    double lower = 0, upper = 0;  // the enclosure of the computed gradient's largest norm
    double exactClaim = 0;        // the exact polynomial's bound, verified
    NormWitness witness;
    bool verified = false;
    std::uint64_t failedCells = 0;
    std::uint64_t cellsRefined = 0, boxesSplit = 0;
    double searchSeconds = 0, verifySeconds = 0;
};

struct NormJobSpec {
    Generator generator = Generator::Improved2002;
    // The sides of the coordinates: the classic octant, or one where some
    // fractions lie in [-1, 0] (below 0 for 2002, below -4096 for 1985).
    Octant octant = kClassicOctant;
    // 0: the raw generator; otherwise the octave sum opnoise(octaves, 0.5)
    // under the generator's version (OctaveNormSearch), whose pieces are
    // discarded at or below best * (1 + relativeTolerance) and halved at
    // most limits.maxLevel times per axis below its finest octave.
    int octaves = 0;
    double relativeTolerance = 0.01;
    int xBegin = 0, xEnd = kPeriodCells;  // cells along x (on either side)
    // The x cells the first witnesses are drawn from, when not the job's own:
    // a rank of an MPI run draws them from the whole job's, as a run on
    // threads does, so that every rank starts from the same witness.
    int seedBegin = -1, seedEnd = -1;
    int threads = 2;
    NormSearchLimits limits;
    std::uint64_t seedSamples = 400000;
    std::function<void(const std::string&)> report;  // progress lines

    // Identifies the job in a checkpoint with every parameter that shapes its
    // state, e.g. "Perlin 0:256 tolerance 0x1.b7cdfd9d7bdbbp-33 levels 40 samples 400000"
    // ("pPerlin 0:256 -++ tolerance ..." for an extrapolating octant, "...
    // seeded 0:256" for a rank's block), or "opnoise2002 0:256 octaves 5
    // relative tolerance 0x1.47ae147ae147bp-7 levels 16 samples 400000".
    std::string Key() const;
};

// The search's limits for an octant: the 1985 slopes grow about fifteenfold
// with each extrapolating axis (the 2002 ones more), and the tolerance 16-fold,
// which keeps every row narrower than 10^-10 of its value.
NormSearchLimits NormLimitsFor(const Octant& octant);

// Where the job's first witnesses are sought: its cells (along x its seed
// cells, when given) on its sides, in world coordinates.
SampleBox JobSampleBox(const NormJobSpec& spec);

// Whether the library's split puts a world point into the job's cells on the
// job's sides (for the classic octant: inside the period's first copy).
bool InsideJobCells(const NormJobSpec& spec, const std::array<double, 3>& point);

enum class NormPhase { Seed, Search, Verify, Done };

// Where a job stands, plain data for the checkpoint: the columns of the
// current phase that are done (all z cells of one (x, y); empty for none),
// the best witness's point (its norm is the library's, computed again
// whenever the state is read) and what the finished columns found.
struct NormJobState {
    NormPhase phase = NormPhase::Seed;
    std::vector<std::uint8_t> columnDone;
    std::array<double, 3> witness{};
    double searchUpper = -HUGE_VAL;  // largest cell bound of the finished search columns
    double claim = 0;                // from the search's end on
    std::uint64_t failedCells = 0;
    std::uint64_t cellsRefined = 0, boxesSplit = 0;
    double searchSeconds = 0, verifySeconds = 0;
};

// How a run is stopped and saved. The stop is read between columns (a column
// takes milliseconds); `save` gets a consistent state every `saveEvery`
// seconds from the running thread.
struct NormRunControl {
    const std::atomic<bool>* stop = nullptr;
    std::function<void(const NormJobState&)> save;
    double saveEvery = 30;
    // Called on a worker thread, with the state locked, each time a column
    // is done (for instance to stop a run at a chosen column).
    std::function<void(int column)> columnFinished;
    // End with the search: the job then stands in its verification, its
    // claim that of its own cells (an MPI run sets the claim of all).
    bool searchOnly = false;
};

// The library's gradient norm of the job's function at a point, enclosed.
NormWitness JobWitnessNorm(const NormJobSpec& spec, const std::array<double, 3>& point);

// Runs the job from its state to its end or to a stop; true when done.
// Witness sampling is not saved: a stop during it leaves the state as it was.
bool RunNormJob(const NormJobSpec& spec, NormJobState& state, const NormRunControl& control);

// The result of a finished state, its witness's norm computed afresh.
NormJobResult ResultOf(const NormJobSpec& spec, const NormJobState& state);

// The whole job in one go.
NormJobResult RunNormJob(const NormJobSpec& spec);

// Sends a finished job back to a verification from scratch, keeping its
// claim and witness (--reverify).
void ReopenVerification(NormJobState& state);

}  // namespace Extremes
