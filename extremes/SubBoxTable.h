#pragma once

// Upper bounds of one generator's cell polynomials on one side of the split
// (an octant), on the whole cell and on its sub-boxes of half and quarter
// width, for every cell of the period.
//
// The octave search bounds a piece octave by octave: a piece of depth d is a
// whole cell of octave d and a sub-box of a cell of each coarser octave. All
// octaves share the lattice, so one table serves them all, and a bound becomes
// a handful of lookups instead of a Bernstein conversion. The entries are
// computed on first use (from Bernstein coefficients on the 64 quarter boxes;
// a coarser box takes the largest of its quarters, which is much tighter than
// its own coefficients) and kept by columns of cells, so a search that visits
// few cells (most of an extrapolating side, say) fills and holds only those.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "CellBernstein.h"

namespace Extremes {

// The largest Bernstein coefficient of each of the 64 quarter boxes of a
// cell's polynomial, at (x quarter * 4 + y quarter) * 4 + z quarter: upper
// bounds of the polynomial there. Run under UpwardRounding.
void QuarterUppers(const CellBernstein& bernstein, const CornerCodes& codes,
                   std::array<double, 64>& uppers);

class SubBoxTable {
  public:
    // Sub-box levels below the whole cell: halves, then quarters, per axis.
    static constexpr int kLevels = 2;
    // The table of the generator's polynomial, negated for a minimum, on the
    // octant's sides. One per process and polynomial: the jobs of a run (sums
    // of several octave counts, say) share what earlier ones filled, until a
    // job asks for another generator or extreme.
    static std::shared_ptr<const SubBoxTable> Of(Generator generator, bool minimum,
                                                 const Octant& octant = kClassicOctant);

    SubBoxTable(Generator generator, bool minimum, const Octant& octant);
    ~SubBoxTable();
    SubBoxTable(const SubBoxTable&) = delete;
    SubBoxTable& operator=(const SubBoxTable&) = delete;

    // An upper bound of the polynomial of `cell` on its sub-box `sub` of
    // level `level` (0 to kLevels): per axis the part [sub / 2^level,
    // (sub + 1) / 2^level] of the side's interval ([0, 1], or [-1, 0] counted
    // from -1).
    double Upper(const std::array<int, 3>& cell, int level,
                 const std::array<std::uint64_t, 3>& sub) const;

    static constexpr int kEntriesPerCell = 1 + 8 + 64;

  private:
    struct Slab;  // the cells of one column (x, y)
    const float* Entries(const std::array<int, 3>& cell, float* scratch) const;
    void Compute(const std::array<int, 3>& cell, float* entries) const;

    CellBernstein bernstein_;
    mutable std::array<std::atomic<Slab*>, kPeriodCells * kPeriodCells> slabs_{};
};

}  // namespace Extremes
