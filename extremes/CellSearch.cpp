// Branch and bound inside one cell.

#include "CellSearch.h"

#include <algorithm>
#include <cmath>

namespace Extremes {

namespace {

bool ByUpper(const BernsteinBox& a, const BernsteinBox& b) {
    return a.upper < b.upper;
}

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

// A fraction of -1 belongs to the cell below (truncation toward zero), so a
// point there is moved to the nearest fraction the cell covers.
std::array<double, 3> Attainable(std::array<double, 3> fractions) {
    for (double& f : fractions)
        if (f == -1.0) f = -1.0 + 0x1p-40;
    return fractions;
}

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
    fractions = Attainable(fractions);
    const ValueEnclosure value = EnclosedValue(generator, gradients, fractions);
    if (!(value.lower > Lower())) return;
    std::lock_guard lock(mutex_);
    if (value.lower > best_.value.lower) {
        best_ = {cell, fractions, value};
        lower_.store(value.lower, std::memory_order_relaxed);
    }
}

double SearchCell(const CellBernstein& bernstein, const BernsteinBox& whole,
                  const CornerGradients& gradients, const std::array<int, 3>& cell,
                  BestWitness& best, const SearchLimits& limits, std::vector<BernsteinBox>& heap,
                  std::uint64_t& splits) {
    heap.clear();
    heap.push_back(whole);
    double reached = -HUGE_VAL;  // the best corner value met in this cell
    BernsteinBox low, high;
    for (;;) {
        std::pop_heap(heap.begin(), heap.end(), ByUpper);
        const BernsteinBox& top = heap.back();
        // Every box left is at or below the top one.
        const double upper = top.upper;
        const CellBernstein::Corner corner = bernstein.BestCorner(top);
        if (corner.value > reached) {
            reached = corner.value;
            if (corner.value > best.Lower())
                best.Offer(bernstein.Which(), gradients, cell, corner.fractions);
        }
        if (upper < best.Lower() || upper - reached <= limits.tolerance) return upper;
        const int axis = AxisToSplit(bernstein, top, limits.maxLevel);
        if (axis < 0) return upper;
        bernstein.Split(top, axis, low, high);
        ++splits;
        heap.pop_back();
        for (const BernsteinBox* child : {&low, &high}) {
            if (child->upper < best.Lower()) continue;
            heap.push_back(*child);
            std::push_heap(heap.begin(), heap.end(), ByUpper);
        }
        if (heap.empty()) return best.Lower();
    }
}

bool CellStaysBelow(const CellBernstein& bernstein, const BernsteinBox& whole, double claim,
                    const SearchLimits& limits, std::vector<BernsteinBox>& stack,
                    std::uint64_t& splits) {
    stack.clear();
    stack.push_back(whole);
    BernsteinBox low, high;
    while (!stack.empty()) {
        const BernsteinBox box = stack.back();
        stack.pop_back();
        if (box.upper <= claim) continue;
        const int axis = AxisToSplit(bernstein, box, limits.maxLevel);
        if (axis < 0) return false;
        bernstein.Split(box, axis, low, high);
        ++splits;
        stack.push_back(high);
        stack.push_back(low);
    }
    return true;
}

}  // namespace Extremes
