#pragma once

// Bernstein coefficients of a cell polynomial, computed as upper bounds.
//
// In each fraction the cell polynomial has degree 6 (improved noise: a linear
// offset times the quintic fade) or 4 (1985 noise: times the cubic fade), so
// on a box it is a tensor sum of Bernstein polynomials of that degree, and its
// largest Bernstein coefficient bounds it from above; halving the box (de
// Casteljau) tightens the bound quadratically near a maximum.
//
// Every operation here runs with the processor rounding upward (hold an
// UpwardRounding while calling): each coefficient is then at or above the
// exact coefficient, since it is built only from exact products rounded up
// and from sums and halvings of such upper bounds. The minimum is found as the
// maximum of the negated polynomial (negated gradients), so upward rounding is
// all the search needs.

#include <array>
#include <cstdint>
#include <vector>

#include "CellPolynomial.h"

namespace Extremes {

inline constexpr int kMaxDegree = 6;
inline constexpr int kMaxCoefficients = (kMaxDegree + 1) * (kMaxDegree + 1) * (kMaxDegree + 1);

// Sets the processor's rounding to upward for the life of the object (per
// thread) and restores the previous mode after.
class UpwardRounding {
  public:
    UpwardRounding();
    ~UpwardRounding();
    UpwardRounding(const UpwardRounding&) = delete;
    UpwardRounding& operator=(const UpwardRounding&) = delete;

  private:
    int previous_;
};

// A sub-box of a cell's fraction box: along each axis the part
// [index / 2^level, (index + 1) / 2^level] of the axis's unit interval, with
// the Bernstein coefficients of the polynomial there (x slowest, z fastest).
struct BernsteinBox {
    std::array<double, kMaxCoefficients> coefficients;
    std::array<int, 3> level{};
    std::array<std::uint64_t, 3> index{};
    double upper = 0;  // the largest coefficient
};

// The fixed part of the conversion for one generator and octant: the integer
// Bernstein weights of every corner's gradient components.
class CellBernstein {
  public:
    // With a gradient table, the coefficients of every corner and table entry
    // are computed once, so that a cell's coefficients are eight block sums.
    CellBernstein(Generator generator, const Octant& octant, const GradientTable& table = {});

    int Degree() const { return degree_; }
    int Count() const { return count_; }
    Generator Which() const { return generator_; }
    const Octant& Sides() const { return octant_; }

    // A bound of the magnitude of every partial sum that forms a whole-cell
    // coefficient from gradient components of magnitude at most 1, and so of
    // every coefficient that halving derives from them (halving averages).
    // Each rounding on the way is off by less than 2^-52 of it.
    double PartialMagnitude() const { return partialMagnitude_; }

    // The coefficients over the whole cell, from any gradients.
    BernsteinBox WholeCell(const CornerGradients& gradients) const;

    // The same from the codes of the table given at construction, and the
    // largest of them alone: the cheap test that settles most cells.
    BernsteinBox WholeCell(const CornerCodes& codes) const;
    double WholeCellUpper(const CornerCodes& codes) const;

    // Halves a box along an axis; the three boxes must be distinct.
    void Split(const BernsteinBox& box, int axis, BernsteinBox& low, BernsteinBox& high) const;

    // Upper bounds of the polynomial's values at the eight corners of a box
    // (the corner coefficients), and where the largest lies.
    struct Corner {
        double value;
        std::array<double, 3> fractions;  // exact: dyadic within the axis interval
    };
    Corner BestCorner(const BernsteinBox& box) const;

  private:
    void Numerators(const CornerGradients& gradients, double* out) const;
    double UpperOf(const BernsteinBox& box) const;
    void AddCornerBlocks(const CornerCodes& codes, double* out) const;

    Generator generator_;
    Octant octant_;
    int degree_;
    int count_;
    double divisor_;  // the weights are integers over this
    double partialMagnitude_ = 0;
    // Coefficient m sums gradient component termIndex_[e] (corner * 3 +
    // component) times termWeight_[e] for e from termStart_[m] to
    // termStart_[m + 1].
    std::vector<int> termStart_;
    std::vector<int> termIndex_;
    std::vector<double> termWeight_;
    // Corner c touches only the coefficients with indices in
    // [blockBegin_[c][a], blockEnd_[c][a]) along each axis a; its
    // coefficients for table entry k start at blocks_[c][k * blockSize_[c]].
    std::array<std::array<int, 3>, 8> blockBegin_{}, blockEnd_{};
    std::array<int, 8> blockSize_{};
    std::array<std::vector<double>, 8> blocks_;
};

}  // namespace Extremes
