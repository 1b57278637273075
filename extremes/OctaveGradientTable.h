#pragma once

// Bounds of one generator's cell gradients for every cell of the period, and
// for aligned blocks of 2, 4, 8 and 16 cells per axis, which the octave sum's
// gradient search uses for the octaves finer than a piece: such an octave
// spans a block of its own cells there, and can be anywhere in it.
//
// Each entry holds upper bounds of every gradient component and of its
// negation, both hulled with 0 (where the octave's noise() clamps, its
// gradient is 0), and an upper bound of the norm. A block's entry is the
// largest of its cells' entries, field by field. A cell also records, for
// each of its 64 quarter boxes, whether its polynomial may come within a
// small margin of -1 or 1 there (from the quarters' Bernstein coefficients),
// where noise() may clamp: such an octave cannot join the summed polynomial
// of a piece.
// Entries are floats rounded up. Only the cells the octaves of a range of
// coarse x cells reach are filled; the others hold huge bounds and count
// as clamping, which any bound survives.

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "GradientBernstein.h"

namespace Extremes {

struct GradientBlockBound {
    std::array<float, 6> up;  // component d's upper bound at 2d, its negation's at 2d + 1
    float norm;
};

class OctaveGradientTable {
  public:
    // Blocks of 2^level cells per axis, level 0 to kLevels - 1.
    static constexpr int kLevels = 5;

    // Fills the entries that `octaves` octaves over the coarse x cells
    // [xBegin, xEnd) reach, on `threads` threads (under any rounding: the
    // filling sets its own). A raised `stop` ends the filling early, with
    // the entries not filled left huge.
    OctaveGradientTable(const GradientBernstein& bernstein, int octaves, int xBegin, int xEnd,
                        int threads, const std::atomic<bool>* stop = nullptr);

    // The block at `level` holding the cells 2^level * block + [0, 2^level)
    // per axis, block < 256 / 2^level.
    const GradientBlockBound& Block(int level, const std::array<int, 3>& block) const {
        const int side = kPeriodCells >> level;
        return levels_[level][(std::size_t(block[0]) * side + block[1]) * side + block[2]];
    }

    // Whether noise() may clamp somewhere in the cell.
    bool MayClamp(const std::array<int, 3>& cell) const {
        return clampQuarters_[(std::size_t(cell[0]) * kPeriodCells + cell[1]) * kPeriodCells +
                              cell[2]] != 0;
    }

  private:
    std::array<std::vector<GradientBlockBound>, kLevels> levels_;
    // Bit (x quarter * 4 + y quarter) * 4 + z quarter: noise() may clamp there.
    std::vector<std::uint64_t> clampQuarters_;
};

}  // namespace Extremes
