// The branch and bound of the gradient's norm over a period of cells.

#include "LipschitzSearch.h"

#include <algorithm>
#include <cfenv>
#include <chrono>
#include <cstdio>
#include <queue>
#include <random>
#include <thread>
#include <vector>

#include "NoiseGradient.h"
#include "NoiseUnit.h"
#include "OutwardInterval.h"

namespace Extremes {

namespace {

// Round to nearest for the life of the object: the library's gradient is
// what it computes in the default mode, not under the search's rounding.
class NearestRounding {
  public:
    // The caller's mode is saved and restored because the searches run under UpwardRounding, which
    // their bounds need again afterwards.
    NearestRounding() : previous_(std::fegetround()) { std::fesetround(FE_TONEAREST); }
    ~NearestRounding() { std::fesetround(previous_); }
    NearestRounding(const NearestRounding&) = delete;
    NearestRounding& operator=(const NearestRounding&) = delete;

  private:
    int previous_;
};

// The centre of a box in world coordinates, exact while the box is coarser
// than the witness grid (on a negative side the box's 0..1 are the fractions
// -1..0).
bool BoxCentre(const GradientBox& box, const GradientBernstein& bernstein,
               const std::array<int, 3>& cell, std::array<double, 3>& point) {
    std::array<double, 3> fractions;
    for (int axis = 0; axis < 3; ++axis) {
        // False leaves the point unset, so a box this fine offers no witness but is still bounded.
        if (box.level[axis] >= 40) return false;
        // Index 1 at level 2 spans 0.25 to 0.5 and gives 1.5 / 4 = 0.375; on a negative side that
        // becomes -0.625.
        fractions[axis] = (double(box.index[axis]) + 0.5) / std::ldexp(1.0, box.level[axis]);
        if (bernstein.Sides()[axis] == Side::Negative) fractions[axis] -= 1;
    }
    point = WorldPoint(bernstein.Which(), cell, fractions);
    return true;
}

void OfferCentre(const GradientBox& box, const GradientBernstein& bernstein,
                 const std::array<int, 3>& cell, BestNorm& best) {
    std::array<double, 3> point;
    if (BoxCentre(box, bernstein, cell, point))
        best.Offer(LibraryGradientNorm(bernstein.Which(), point));
}

// The least halved axis, ties going to the first: levels (1, 1, 0) give axis 2, then (1, 1, 1)
// give axis 0. As its level is the smallest of the three, a caller that finds it at the limit
// knows no axis can be halved further.
int AxisToSplit(const GradientBox& box) {
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (box.level[a] < box.level[axis]) axis = a;
    return axis;
}

// Boxes of one cell, ordered by bound, kept in slots reused between boxes.
struct BoxHeap {
    std::vector<GradientBox> boxes;
    std::vector<int> freeSlots;
    std::priority_queue<std::pair<double, int>> order;

    // Growing the vector can move the boxes, so references into it must not be used after a call.
    int Take() {
        if (freeSlots.empty()) {
            boxes.emplace_back();
            return int(boxes.size()) - 1;
        }
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    // The bound is copied into the queue, so the box's upper must be final before this.
    void Push(int slot) { order.push({boxes[slot].upper, slot}); }
    void Clear() {
        while (!order.empty()) {
            freeSlots.push_back(order.top().second);
            order.pop();
        }
    }
};

// Keeps its allocations from cell to cell on each thread; a search must leave the queue empty, or
// the next cell would pop this one's boxes.
thread_local BoxHeap tHeap;

}  // namespace

NormWitness LibraryGradientNorm(Generator generator, const std::array<double, 3>& point) {
    NoiseUnit::Gradient g;
    {
        // The inner scope ends before the norm is enclosed, so only the gradient is computed in
        // this mode.
        const NearestRounding nearest;
        g = generator == Generator::Improved2002
                ? NoiseUnit::PerlinGradient(point[0], point[1], point[2])
                : NoiseUnit::pPerlinGradient(point[0], point[1], point[2]);
    }
    return EnclosedNorm(point, {g.dx, g.dy, g.dz});
}

NormWitness LibraryOctaveGradientNorm(Generator generator, int octaves,
                                      const std::array<double, 3>& point) {
    NoiseUnit::Gradient g;
    {
        const NearestRounding nearest;
        g = NoiseUnit::opnoiseGradientOf(generator == Generator::Improved2002
                                             ? NoiseUnit::kImprovedVersion
                                             : NoiseUnit::kLatticeVersion,
                                         octaves, 0.5, point[0], point[1], point[2]);
    }
    return EnclosedNorm(point, {g.dx, g.dy, g.dz});
}

NormWitness EnclosedNorm(const std::array<double, 3>& point,
                         const std::array<double, 3>& gradient) {
    // The stored components enter as exact points, so the enclosure covers just the rounding of
    // the norm itself.
    const Interval gx(gradient[0]), gy(gradient[1]), gz(gradient[2]);
    const Interval norm = sqrt(square(gx) + square(gy) + square(gz));
    return {point, gradient, norm.lower(), norm.upper()};
}

NormWitness BestNorm::Get() const {
    const std::lock_guard lock(mutex_);
    return best_;
}

void BestNorm::Offer(const NormWitness& witness) {
    // A cheap test without the lock turns most losing offers away; it is repeated under the lock
    // because another thread may have raised the best in between. Written negated, it also rejects
    // a NaN.
    if (!(witness.lower > Lower())) return;
    const std::lock_guard lock(mutex_);
    if (!(witness.lower > best_.lower)) return;
    best_ = witness;
    lower_.store(witness.lower, std::memory_order_relaxed);
}

double SearchCellNorm(const GradientBernstein& bernstein, const CornerCodes& codes,
                      const std::array<int, 3>& cell, BestNorm& best,
                      const NormSearchLimits& limits, std::uint64_t& splits) {
    BoxHeap& heap = tHeap;
    const int first = heap.Take();
    GradientBox& whole = heap.boxes[first];
    bernstein.WholeCell(codes, whole);
    // The bound that comes with the whole cell is tried first, which spares the call to Bound and
    // the centre's gradient.
    if (whole.upper <= best.Lower()) {
        heap.freeSlots.push_back(first);
        return whole.upper;
    }
    whole.upper = bernstein.Bound(whole);
    OfferCentre(whole, bernstein, cell, best);
    heap.Push(first);
    // Stays the maximum over every box given up, so together they cover the cell.
    double cellUpper = -HUGE_VAL;  // the largest bound of the boxes discarded
    while (!heap.order.empty()) {
        const auto [upper, slot] = heap.order.top();
        const double lower = best.Lower();
        // The top has the largest bound in the queue, so once it cannot beat the witness none of
        // the rest can. This happens when the witness rose after the box was pushed.
        if (upper <= lower) {
            cellUpper = std::max(cellUpper, upper);
            break;
        }
        const GradientBox& box = heap.boxes[slot];
        const int axis = AxisToSplit(box);
        // With a norm of 1.5 reached and a tolerance of 2e-10, a top bound of 1.5000000001 ends
        // the cell. At the level limit the returned bound may lie further above the witness.
        if (upper <= lower + limits.tolerance || box.level[axis] >= limits.maxLevel) {
            cellUpper = std::max(cellUpper, upper);
            break;
        }
        heap.order.pop();
        const int lowSlot = heap.Take(), highSlot = heap.Take();
        // Take() may have grown the slots: read the box again.
        bernstein.Split(heap.boxes[slot], axis, heap.boxes[lowSlot], heap.boxes[highSlot]);
        // Freed only after the split has read it; freed earlier, Take() could hand the parent's
        // slot to one of its halves.
        heap.freeSlots.push_back(slot);
        ++splits;
        for (const int half : {lowSlot, highSlot}) {
            GradientBox& part = heap.boxes[half];
            part.upper = bernstein.Bound(part);
            // The witness is read afresh, since the first half's centre or another thread may have
            // raised it.
            if (part.upper > best.Lower()) {
                OfferCentre(part, bernstein, cell, best);
                heap.Push(half);
            } else {
                cellUpper = std::max(cellUpper, part.upper);
                heap.freeSlots.push_back(half);
            }
        }
    }
    // The boxes left are at or below the one that ended the search.
    heap.Clear();
    return cellUpper;
}

bool CellNormStaysBelow(const GradientBernstein& bernstein, const CornerCodes& codes, double claim,
                        const NormSearchLimits& limits, std::uint64_t& splits) {
    // Reused between cells; the resize drops boxes left behind by an earlier call that returned
    // false.
    thread_local std::vector<GradientBox> stack;
    stack.resize(1);
    bernstein.WholeCell(codes, stack[0]);
    if (stack[0].upper <= claim) return true;
    while (!stack.empty()) {
        // A copy, because the pop destroys the original and the halves are then written over its
        // place.
        GradientBox box = stack.back();
        stack.pop_back();
        if (bernstein.Bound(box) <= claim) continue;
        const int axis = AxisToSplit(box);
        // False means the claim could not be shown within the level limit, not that some point
        // exceeds it.
        if (box.level[axis] >= limits.maxLevel) return false;
        stack.resize(stack.size() + 2);
        bernstein.Split(box, axis, stack[stack.size() - 2], stack[stack.size() - 1]);
        ++splits;
    }
    return true;
}

// For an exact bound of 2 in the classic octant the result is 2 + 2^-51 + 2^-47, which is 17 steps
// of the doubles above 2. Any other octant gets the 64 times larger absolute term.
double ComputedNormBound(double exactBound, const Octant& octant) {
    // Run under UpwardRounding: both steps round up.
    return exactBound * (1 + 0x1p-52) + (octant == kClassicOctant ? 0x1p-47 : 0x1p-41);
}

}  // namespace Extremes
