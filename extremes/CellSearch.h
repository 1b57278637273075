#pragma once

// Branch and bound inside one cell, and the check that a cell stays below a
// claimed maximum. Both run under UpwardRounding.

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "CellBernstein.h"
#include "CellPolynomial.h"

namespace Extremes {

// A point where the searched polynomial is known to reach a value: its cell,
// its exact fractions and the rigorous enclosure of the value there. On a
// negative side a fraction may be -1, which the cell's polynomial covers but
// the split gives to the next cell: the value there is then a supremum that
// points of the cell approach without reaching it.
struct Witness {
    std::array<int, 3> cell{};
    std::array<double, 3> fractions{};
    ValueEnclosure value{-HUGE_VAL, -HUGE_VAL};
};

// The best witness so far, shared by the threads. Its lower bound is a proven
// lower bound of the maximum, so everything below it can be discarded.
class BestWitness {
  public:
    double Lower() const { return lower_.load(std::memory_order_relaxed); }
    Witness Get() const;
    void Set(const Witness& witness);

    // Encloses the polynomial at the point and keeps the point if its lower
    // bound beats the best one.
    void Offer(Generator generator, const CornerGradients& gradients,
               const std::array<int, 3>& cell, std::array<double, 3> fractions);
    // Raises the lower bound to one proven elsewhere (another process), with
    // no point of this one to show for it.
    void RaiseLower(double lower);
    // Keeps the point if the given enclosure of its value beats the best one.
    void Offer(const std::array<int, 3>& cell, const std::array<double, 3>& fractions,
               const ValueEnclosure& value);

  private:
    std::atomic<double> lower_{-HUGE_VAL};
    mutable std::mutex mutex_;
    Witness best_;
};

struct SearchLimits {
    double tolerance = 2e-10;  // a cell is done when its bound is this close to a value it reaches
    int maxLevel = 40;         // halvings per axis; keeps witness coordinates exact doubles
};

// An upper bound of the polynomial on the cell: either below the shared lower
// bound (the cell cannot hold the maximum) or within the tolerance of a value
// reached in the cell. Candidates met on the way are offered to `best`.
// `scratch` is reused between calls to save allocations.
// Boxes of one cell's search, kept between cells to save allocations: the
// boxes live in `boxes` and the heap orders their slots by upper bound.
struct SearchScratch {
    std::vector<BernsteinBox> boxes;
    std::vector<int> freeSlots;
    std::vector<std::pair<double, int>> heap;
};

// `whole` holds the coefficients over the whole cell; `gradients` are those
// of the searched polynomial, for enclosing values at candidates.
double SearchCell(const CellBernstein& bernstein, const BernsteinBox& whole,
                  const CornerGradients& gradients, const std::array<int, 3>& cell,
                  BestWitness& best, const SearchLimits& limits, SearchScratch& scratch,
                  std::uint64_t& splits);

// Whether the polynomial's Bernstein bounds prove it at or below `claim` on
// the box, halving it down to the level limit.
bool CellStaysBelow(const CellBernstein& bernstein, const BernsteinBox& box, double claim,
                    const SearchLimits& limits, std::uint64_t& splits);

}  // namespace Extremes
