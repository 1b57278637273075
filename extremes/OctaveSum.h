#pragma once

// The octave sum opnoise(n, p, x, y, z) as a real function, and the bounds
// that let a search prune it octave by octave.
//
// With the default window the library's octave sum is
//     F = (a_1 N_1 + ... + a_n N_n) / (a_1 + ... + a_n),
// where a_k is the amplitude (1, then each the previous times p, as the
// library rounds it) and N_k = clamp((R(2^(k-1) x) + 1) / 2, 0, 1) is noise()
// of octave k, R the raw generator. The search works on the numerator
// G = sum a_k N_k. A minimum is searched as the maximum of the numerator with
// the gradients negated: since clamp((1 - R + ... ) is 1 - N, that numerator
// is A - G, with A the sum of the amplitudes.
//
// The search starts from the cells of the coarsest octave (a "coarse cell",
// one unit wide). A piece of depth d is a box of a coarse cell that lies in one
// cell of each of the octaves 1..d; on it each of those octaves is one cell
// polynomial, kept as its own Bernstein box, and the octaves finer than d are
// bounded by their certified maxima. Pieces of depth n are halved further,
// like the boxes of one cell.
//
// Every bound is computed under UpwardRounding (hold one while calling).

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "CellBernstein.h"
#include "CellPolynomial.h"
#include "CellSearch.h"
#include "SubBoxTable.h"

namespace Extremes {

inline constexpr int kMaxOctaves = 8;

struct OctaveSumSpec {
    Generator generator = Generator::Improved2002;
    bool minimum = false;
    int octaves = 5;
    double persistence = 0.5;
    // tail[m]: an upper bound of the maximum of the numerator of the sum of
    // the first m octaves (the same generator and extreme), +inf when not
    // known. The octaves finer than a piece's are such a sum, scaled: with
    // amplitudes that scale exactly (persistence a power of two) their part
    // is at most the next amplitude times tail[m], far below the sum of their
    // separate maxima.
    std::array<double, kMaxOctaves + 1> tail = Unknown();
    // For 1985: only the period where no octave extrapolates (x, y, z >=
    // -4096 / 2^(octaves - 1)), not the whole of x, y, z >= -4096.
    bool classicOnly = false;
    static std::array<double, kMaxOctaves + 1> Unknown() {
        std::array<double, kMaxOctaves + 1> unknown;
        unknown.fill(HUGE_VAL);
        return unknown;
    }
};

// The amplitudes 1, p, p^2, ... exactly as the library forms them: each an
// extended product rounded to double.
std::vector<double> LibraryAmplitudes(int octaves, double persistence);

struct Piece {
    std::array<int, 3> coarse{};  // the coarse cell's lower corner in world cells
    std::array<int, 3> level{};   // halvings of the coarse cell per axis
    std::array<std::uint64_t, 3> index{};
    int depth = 0;  // the octaves held as polynomials
    double bound = 0;
    // Coefficients of octave k's raw polynomial on the piece (upper bounds),
    // x slowest, for k < depth; the boxes' own level and index are unused.
    std::array<BernsteinBox, kMaxOctaves> octave;
    // A bound of every value that formed octave k's coefficients, from the
    // whole cell's sums down the halvings to the piece, and so of every
    // rounding on the way (CellBernstein::PartialMagnitude).
    std::array<double, kMaxOctaves> pathMagnitude{};

    Piece() = default;
    // Copies only the octaves held: most pieces hold few of them.
    Piece(const Piece& other) { *this = other; }
    Piece& operator=(const Piece& other);
};

class OctaveSum {
  public:
    explicit OctaveSum(const OctaveSumSpec& spec);

    const OctaveSumSpec& Spec() const { return spec_; }
    int Degree() const { return bernstein_[0]->Degree(); }
    double Amplitude(int k) const { return amplitude_[k]; }  // k from 0
    // The sum of the amplitudes, enclosed.
    ValueEnclosure AmplitudeSum() const { return amplitudeSum_; }

    // The coarse cells whose octaves behave alike: along each axis, for the
    // 2002 version one period from 0, for the 1985 version one period per
    // count of octaves whose shifted coordinate is negative there (the
    // extrapolating side). The coarse cell c of that period lies at
    // Origins()[i] + c.
    const std::vector<int>& AxisOrigins() const { return origins_; }

    // The certified upper bound of a_k N_k over a coarse cell with lower
    // corner `coarse` (which side of the shift it lies on matters for 1985).
    double FineUpper(int k, const std::array<int, 3>& coarse) const;
    // The upper bound of the octaves from `depth` on (from 0) over the cell.
    double TailUpper(int depth, const std::array<int, 3>& coarse) const;

    // The piece of depth 1: the whole coarse cell.
    void Root(const std::array<int, 3>& coarse, Piece& piece) const;
    // The eight pieces of depth + 1 (depth below the octave count).
    void Deeper(const Piece& piece, std::array<Piece, 8>& children) const;
    // The two halves along an axis (any depth).
    void Halve(const Piece& piece, int axis, Piece& low, Piece& high) const;
    int AxisToHalve(const Piece& piece, int maxLevel) const;

    // An upper bound of G on the piece of depth `depth` whose index (per axis,
    // in units of 2^-(depth - 1) of the coarse cell) is given: each octave it
    // holds by the table's bound on its sub-box, the finer ones as in
    // TailUpper. Far cheaper than Bound, and looser.
    double TableBound(const std::array<int, 3>& coarse, int depth,
                      const std::array<std::uint64_t, 3>& index) const;
    // That piece with its octaves as polynomials, made by halving along the
    // path from the coarse cell.
    void PieceAt(const std::array<int, 3>& coarse, int depth,
                 const std::array<std::uint64_t, 3>& index, Piece& piece) const;

    // An upper bound of G on the piece; sets piece.bound. Also names the corner
    // of the piece where the bound's polynomial is largest, as a candidate.
    // The bound is tightened only until it falls below `enough` (a caller
    // that discards what lies below a value need not know more).
    double Bound(Piece& piece, std::array<double, 3>* candidate = nullptr,
                 double enough = -HUGE_VAL) const;

    // G at a world point whose coordinates are exact doubles, enclosed with
    // outward rounding (any rounding mode on entry; restored on exit).
    ValueEnclosure Enclosed(const std::array<double, 3>& point) const;
    // The same in plain doubles: a guide, never a bound.
    double Approximate(const std::array<double, 3>& point) const;

    // The library's own value of opnoise at the point.
    double LibraryValue(const std::array<double, 3>& point) const;

    // A world point of a piece: the coarse corner plus the dyadic fractions.
    static std::array<double, 3> WorldPoint(const std::array<int, 3>& coarse,
                                            const std::array<double, 3>& fractions);

  private:
    // The octave-k cell (k from 0) holding the part of the coarse cell with
    // sub-index i (in units of 2^-k), and its side, per axis.
    void OctaveCell(int k, const std::array<int, 3>& coarse, const std::array<std::uint64_t, 3>& i,
                    std::array<int, 3>& cell, Octant& octant) const;
    void AddOctave(Piece& piece) const;

    OctaveSumSpec spec_;
    std::array<double, kMaxOctaves> amplitude_{};
    ValueEnclosure amplitudeSum_{};
    std::vector<int> origins_;
    GradientTable table_;
    std::array<std::unique_ptr<CellBernstein>, 8> bernstein_;     // by octant bits
    std::array<std::shared_ptr<const SubBoxTable>, 8> subBoxes_;  // by octant bits
    double classicNoiseUpper_ = 1;                // certified max of N on the classic domain
    std::array<bool, kMaxOctaves> tailScales_{};  // octaves from d on: amplitudes a_d * a_i
};

}  // namespace Extremes
