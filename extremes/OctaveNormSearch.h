#pragma once

// The largest gradient norm of the octave sum opnoise(n, 0.5, ...) with the
// usual window, for the improved noise on one period of coarse cells.
//
// With persistence 0.5 octave k has amplitude 2^-(k-1) and frequency 2^(k-1),
// so every octave's slope counts once: the gradient is
// sum_k grad N_k / A, A = 2 - 2^(1-n), where grad N_k is half the raw
// generator's gradient at 2^(k-1) x, or 0 where noise() clamps. The search
// bounds the raw gradients' sum G and scales by 1 / (2A) at the end.
//
// A piece of depth d is a cell of octave d inside a coarse cell (octave 1).
// There octaves 1 to d are cell polynomials of the piece (each split down
// from its own cell), whose Bernstein coefficients add up to those of their
// sum; octaves d + 1 to n each span an aligned block of 2^(k-d) of their own
// cells per axis and are bounded by the block's entry of the gradient table.
// Where an octave's noise() may clamp, its gradient is its polynomial's or 0:
// the piece then carries the sums with and without it. The piece's bound is
// the least of three, each valid:
//   - per component: the sum's largest coefficient plus the table bounds;
//   - the sum's norm bound plus the table norms;
//   - in the frame turned toward the sum's gradient at the piece's centre,
//     per row the sum's largest coefficient plus, per table octave, the
//     least of its norm and the support of its component box along the row.
// A piece whose bound is at or below the threshold is discarded; one of the
// finest octave that is not is halved until it is, or to a level limit.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

#include "GradientBernstein.h"
#include "LipschitzSearch.h"
#include "OctaveGradientTable.h"

namespace Extremes {

// Pieces bounded and pieces kept (not discarded) per depth, 1 to n, and the
// halvings below the finest octave; shared by the threads.
struct OctavePieceCounts {
    static constexpr int kDepths = 9;  // index 0 unused, kDepths - 1 for the halvings
    std::array<std::atomic<std::uint64_t>, kDepths> bounded{}, kept{};
};

class OctaveNormSearch {
  public:
    static constexpr int kMaxOctaves = 5;

    // Fills the gradient table for the coarse x cells [xBegin, xEnd) on
    // `threads` threads, or until `stop` is raised.
    OctaveNormSearch(Generator generator, int octaves, int xBegin, int xEnd, int threads,
                     const std::atomic<bool>* stop = nullptr);

    // Searches one coarse cell: pieces are discarded at or below
    // best * (1 + tolerance), witnesses offered at the centres of the
    // finest pieces kept and of their halves. Returns the largest bound of
    // the discarded pieces and of those left at the level limit (in the
    // octave sum's units). Run under UpwardRounding.
    double SearchCell(const std::array<int, 3>& cell, BestNorm& best, double tolerance,
                      int maxLevel, std::uint64_t& splits) const;

    // Whether the octave sum's exact gradient norm stays at or below `claim`
    // on the coarse cell. Run under UpwardRounding.
    bool CellStaysBelow(const std::array<int, 3>& cell, double claim, int maxLevel,
                        std::uint64_t& splits) const;

    OctavePieceCounts& Counts() const { return counts_; }

    const OctaveGradientTable& Table() const { return *table_; }

  private:
    // An upper bound of the raw sum's gradient norm on a piece whose summed
    // octaves have the coefficients `sum` (none when null) and whose other
    // octaves are bounded by `table` entries; in the gradient's own units
    // (the coefficients are scaled by the Bernstein denominator).
    double PieceBound(const GradientBox* sum, const GradientBlockBound* const* table,
                      int tableCount) const;

    struct Walk;
    void Start(Walk& walk, const std::array<int, 3>& cell) const;
    void Piece(Walk& walk, int depth, const std::array<std::uint64_t, 3>& index) const;
    void Refine(Walk& walk, const std::array<std::uint64_t, 3>& index) const;
    // The largest bound of the variants' PieceBound, in the sum's units.
    double VariantsBound(const GradientBox* variants, int count,
                         const GradientBlockBound* const* table, int tableCount) const;

    Generator generator_;
    int octaves_;
    double scale_;  // an upper bound of 1 / (2A)
    std::unique_ptr<GradientBernstein> bernstein_;
    std::unique_ptr<OctaveGradientTable> table_;
    mutable OctavePieceCounts counts_;
};

// A bound of the library's computed norm of the octave sum's gradient from
// one of the exact gradient's. Each octave's slope, carried with a 64-bit
// significand, lies within 2^-56 M of the exact derivative per component
// (NoiseGradient.h's bound less its final rounding), M < 256 as for the raw
// generators; halved by noise() and weighted by 1, the n <= 5 octaves' errors
// add up to at most 5 * sqrt(3) * 2^-49 < 2^-45.8 in norm before the
// division by A >= 1, the extended sums and products add far below 2^-60,
// and the stored components are rounded once (a factor 1 + 2^-53 on the
// norm). So the computed norm is below (bound + 2^-45) (1 + 2^-50).
// Run under UpwardRounding.
double ComputedOctaveNormBound(double exactBound);

// A bound of the exact gradient norm of opnoise(octaves, 0.5) from bounds of
// sums of fewer octaves (`groupClaims`: group size -> bound, in that sum's
// units) and of the raw generator (`rawBound`). Octaves k + 1 to k + g at x
// are the first g octaves at 2^k x, each clamped or not as there, so their
// raw gradients' sum is at most claim_g * 2 A_g in norm, A the amplitude sum.
// The octaves are split into consecutive groups and single ones, whichever
// split gives the least bound. Run under UpwardRounding.
double OctaveGroupsBound(int octaves, const std::map<int, double>& groupClaims, double rawBound);

}  // namespace Extremes
