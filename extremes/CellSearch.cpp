// Branch and bound inside one cell.

#include "CellSearch.h"

#include <algorithm>
#include <cmath>

namespace Extremes {

namespace {

// The axis to halve: the one along which the coefficients change most, since
// halving it tightens the bound most. Along an axis where the polynomial is
// constant (a ridge) nothing is gained by halving, and halving there anyway
// would multiply the boxes along the ridge. Axes at the level limit are
// skipped; -1 when all are. Near the top, where most cells are settled, the
// widest axis is as good and costs nothing to find.
int AxisToSplit(const CellBernstein& bernstein, const BernsteinBox& box, int maxLevel) {
    constexpr int kWidestFirstLevels = 2;
    int widest = 0;
    for (int a = 1; a < 3; ++a)
        if (box.level[a] < box.level[widest]) widest = a;
    if (box.level[widest] < kWidestFirstLevels) return widest;
    const int n1 = bernstein.Degree() + 1;
    const int stride[3] = {n1 * n1, n1, 1};
    std::array<double, 3> change{};
    const double* c = box.coefficients.data();
    for (int p = 0; p < n1; ++p)
        for (int q = 0; q < n1; ++q)
            for (int r = 0; r < n1; ++r) {
                const int m = (p * n1 + q) * n1 + r;
                const int index[3] = {p, q, r};
                for (int a = 0; a < 3; ++a)
                    if (index[a] + 1 < n1)
                        change[a] = std::max(change[a], std::fabs(c[m + stride[a]] - c[m]));
            }
    int axis = -1;
    for (int a = 0; a < 3; ++a)
        if (box.level[a] < maxLevel && (axis < 0 || change[a] > change[axis])) axis = a;
    return axis;
}

constexpr double kRelativeTolerance = 0x1p-50;

}  // namespace

Witness BestWitness::Get() const {
    std::lock_guard lock(mutex_);
    return best_;
}

void BestWitness::Set(const Witness& witness) {
    std::lock_guard lock(mutex_);
    best_ = witness;
    lower_.store(witness.value.lower, std::memory_order_relaxed);
}

void BestWitness::Offer(Generator generator, const CornerGradients& gradients,
                        const std::array<int, 3>& cell, std::array<double, 3> fractions) {
    Offer(cell, fractions, EnclosedValue(generator, gradients, fractions));
}

void BestWitness::RaiseLower(double lower) {
    std::lock_guard lock(mutex_);
    if (lower > lower_.load(std::memory_order_relaxed))
        lower_.store(lower, std::memory_order_relaxed);
}

void BestWitness::Offer(const std::array<int, 3>& cell, const std::array<double, 3>& fractions,
                        const ValueEnclosure& value) {
    if (!(value.lower > Lower())) return;
    std::lock_guard lock(mutex_);
    if (value.lower > best_.value.lower) {
        best_ = {cell, fractions, value};
        lower_.store(value.lower, std::memory_order_relaxed);
    }
}

double SearchCell(const CellBernstein& bernstein, const BernsteinBox& whole,
                  const CornerGradients& gradients, const std::array<int, 3>& cell,
                  BestWitness& best, const SearchLimits& limits, SearchScratch& scratch,
                  std::uint64_t& splits) {
    auto& boxes = scratch.boxes;
    auto& freeSlots = scratch.freeSlots;
    auto& heap = scratch.heap;
    boxes.clear();
    freeSlots.clear();
    heap.clear();
    const auto allocate = [&] {
        if (freeSlots.empty()) {
            boxes.emplace_back();
            return int(boxes.size()) - 1;
        }
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    };
    boxes.push_back(whole);
    heap.push_back({whole.upper, 0});
    double reached = -HUGE_VAL;  // the best corner value met in this cell
    for (;;) {
        std::pop_heap(heap.begin(), heap.end());
        const auto [upper, slot] = heap.back();
        heap.pop_back();
        // Every box left is at or below this one.
        const CellBernstein::Corner corner = bernstein.BestCorner(boxes[slot]);
        if (corner.value > reached) {
            reached = corner.value;
            if (corner.value > best.Lower())
                best.Offer(bernstein.Which(), gradients, cell, corner.fractions);
        }
        // Far from zero (the extrapolating octants reach 10^5 and more) the
        // tolerance grows to a few units in the last place of the value.
        const double tolerance = std::max(limits.tolerance, std::fabs(upper) * kRelativeTolerance);
        if (upper < best.Lower() || upper - reached <= tolerance) return upper;
        const int axis = AxisToSplit(bernstein, boxes[slot], limits.maxLevel);
        if (axis < 0) return upper;
        // Both slots first: taking one may move the boxes.
        const int low = allocate(), high = allocate();
        bernstein.Split(boxes[slot], axis, boxes[low], boxes[high]);
        ++splits;
        freeSlots.push_back(slot);
        for (const int child : {low, high}) {
            if (boxes[child].upper < best.Lower()) {
                freeSlots.push_back(child);
                continue;
            }
            heap.push_back({boxes[child].upper, child});
            std::push_heap(heap.begin(), heap.end());
        }
        if (heap.empty()) return best.Lower();
    }
}

bool CellStaysBelow(const CellBernstein& bernstein, const BernsteinBox& box, double claim,
                    const SearchLimits& limits, std::uint64_t& splits) {
    if (box.upper <= claim) return true;
    const int axis = AxisToSplit(bernstein, box, limits.maxLevel);
    if (axis < 0) return false;
    // At most three times the level limit deep: a few hundred kilobytes of stack.
    BernsteinBox low, high;
    bernstein.Split(box, axis, low, high);
    ++splits;
    return CellStaysBelow(bernstein, low, claim, limits, splits) &&
           CellStaysBelow(bernstein, high, claim, limits, splits);
}

}  // namespace Extremes
