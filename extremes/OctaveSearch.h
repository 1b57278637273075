#pragma once

// Branch and bound over the pieces of one coarse cell of the octave sum, and
// the check that a coarse cell stays below a claim. Both run under
// UpwardRounding.

#include <array>
#include <cstdint>
#include <vector>

#include "CellSearch.h"
#include "OctaveSum.h"

namespace Extremes {

// Pieces bounded and kept (not discarded by their bound) per depth: entry d
// for the pieces holding d octaves as polynomials, entry octaves + 1 for the
// halvings below the finest octave.
struct LevelCounts {
    std::array<std::uint64_t, kMaxOctaves + 2> bounded{}, kept{};
    LevelCounts& operator+=(const LevelCounts& other);
};

struct OctaveScratch {
    std::vector<Piece> pieces;
    std::vector<int> freeSlots;
    std::vector<std::pair<double, int>> heap;
};

// An upper bound of G on the coarse cell: below the shared lower bound, or
// within the tolerance of a value reached there. Points met on the way are
// offered to `best`. Without `pruneAcrossOctaves` every piece down to the
// finest octave is bounded and searched, whatever its bound (the reference
// for the pruned search).
double SearchCoarseCell(const OctaveSum& sum, const std::array<int, 3>& coarse, BestWitness& best,
                        const SearchLimits& limits, bool pruneAcrossOctaves, OctaveScratch& scratch,
                        LevelCounts& counts);

// Whether the bounds prove G at or below `claim` on the coarse cell.
bool CoarseCellStaysBelow(const OctaveSum& sum, const std::array<int, 3>& coarse, double claim,
                          const SearchLimits& limits, LevelCounts& counts);

}  // namespace Extremes
