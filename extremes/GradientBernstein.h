#pragma once

// The gradient of a cell polynomial in Bernstein form, and upper bounds of its
// Euclidean norm on boxes of the cell.
//
// Each partial derivative of a cell polynomial is again a polynomial of the
// same degree per fraction (the fade's slope has one degree less), so on a box
// it has (N + 1)^3 Bernstein coefficients, and it lies between the smallest and
// the largest of them. A box holds, for each component, upper bounds of the
// coefficients of D and of -D, computed under upward rounding like those of
// CellBernstein, all scaled by the integer Denominator() so that the 2002
// whole-cell coefficients are exact integers.
//
// Bounding each component on its own and adding the squares tightens only
// linearly as a box shrinks, since the components vary across it. The norm is
// invariant under rotation, so the bound turns the components first into a
// frame whose first axis points along the gradient at the box's centre: there
// the first component carries the norm and peaks with a zero slope (a Bernstein
// bound that tightens quadratically), and the other two are small and vary
// linearly, so their squares are quadratically small too. The frame is an
// integer matrix Q with Q Q^T = n^2 I exactly (a rotation from an integer
// quaternion, n its squared length), so |g| = |Q g| / n holds exactly.

#include <array>
#include <cstdint>
#include <vector>

#include "CellBernstein.h"
#include "CellPolynomial.h"

namespace Extremes {

// The coefficients of one box: for component d (x, y, z) and sign s (D, then
// -D), the block (2d + s) of kMaxCoefficients, x slowest, z fastest.
struct GradientBox {
    std::array<double, 6 * kMaxCoefficients> coefficients;
    std::array<int, 3> level{};
    std::array<std::uint64_t, 3> index{};
    double upper = 0;  // an upper bound of the norm on the box
};

// An integer frame: rows Q with Q Q^T = n^2 I exactly, so that the rows over
// n are orthonormal and |g| = |Q g| / n.
struct TurnedFrame {
    std::array<std::array<double, 3>, 3> rows;
    double n = 1;
};

// For each row of a frame, upper bounds of row . D and of -(row . D) over a
// box (its largest Bernstein coefficients, scaled like the box's).
using RowUppers = std::array<std::array<double, 2>, 3>;

class GradientBernstein {
  public:
    // Builds the integer weights of every corner and gradient table entry
    // (run under UpwardRounding: the 1985 products round up). Along an axis
    // of the octant's negative side the box coordinates 0..1 stand for the
    // fractions -1..0.
    explicit GradientBernstein(Generator generator, const Octant& octant = kClassicOctant);

    Generator Which() const { return generator_; }
    const Octant& Sides() const { return octant_; }
    int Degree() const { return degree_; }
    // The coefficients are integers (or upper bounds of products) over this.
    double Denominator() const { return denominator_; }

    // The whole cell's coefficients from its corners' table codes, with the
    // norm bound of the plain frame (cheap, for discarding cells).
    void WholeCell(const CornerCodes& codes, GradientBox& box) const;

    // Upper bounds of the norm on the box: in the axes' frame, and the tighter
    // of that and the frame turned toward the gradient at the box's centre.
    double PlainBound(const GradientBox& box) const;
    double Bound(const GradientBox& box) const;

    // Adds a cell's whole-cell coefficients, from its corners' codes, to the
    // box's: the coefficients of a sum of cell polynomials on the same box.
    void AddCell(const CornerCodes& codes, GradientBox& box) const;

    // The frame whose first axis points along the gradient near the box's
    // centre (from its middle coefficients); false where that is zero.
    bool FrameAtCentre(const GradientBox& box, TurnedFrame& frame) const;
    // The largest coefficient of row . D and of -(row . D) for each row.
    RowUppers RowBounds(const GradientBox& box, const TurnedFrame& frame) const;
    // The largest coefficient of D (2d) and of -D (2d + 1) for component d.
    std::array<double, 6> ComponentBounds(const GradientBox& box) const;

    // Halves a box along an axis; the three boxes must be distinct. The
    // halves' `upper` is left for the caller.
    void Split(const GradientBox& box, int axis, GradientBox& low, GradientBox& high) const;

  private:
    double TurnedBound(const GradientBox& box) const;

    Generator generator_;
    Octant octant_;
    int degree_;
    int count_;
    double denominator_;  // the weights are integers over this
    // blocks_[(corner * codes + code) * 6 + 2d + s]: corner's share of
    // component d's coefficients (s = 1: of -D) for that table entry.
    int codes_;
    std::vector<std::array<double, kMaxCoefficients>> blocks_;
};

}  // namespace Extremes
