// Best-first search over the pieces of a coarse cell of the octave sum.

#include "OctaveSearch.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Extremes {

namespace {

constexpr double kRelativeTolerance = 0x1p-50;

// Searches from one piece, best bound first, discarding pieces below the
// shared lower bound; pieces above the finest octave are refined first when
// `finestFirst` (no pruning across octaves: every finest piece is made).
double SearchFrom(const OctaveSum& sum, const Piece& root, BestWitness& best,
                  const SearchLimits& limits, OctaveScratch& scratch, LevelCounts& counts) {
    const int octaves = sum.Spec().octaves;
    auto& pieces = scratch.pieces;
    auto& freeSlots = scratch.freeSlots;
    auto& heap = scratch.heap;
    pieces.clear();
    freeSlots.clear();
    heap.clear();
    const auto allocate = [&] {
        if (freeSlots.empty()) {
            pieces.emplace_back();
            return int(pieces.size()) - 1;
        }
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    };
    pieces.push_back(root);
    heap.push_back({root.bound, 0});
    double reached = -HUGE_VAL;  // the best value enclosed in this search
    auto children = std::make_unique<std::array<Piece, 8>>();
    for (;;) {
        if (heap.empty()) return best.Lower();
        std::pop_heap(heap.begin(), heap.end());
        const auto [upper, slot] = heap.back();
        heap.pop_back();
        if (upper < best.Lower()) return upper;  // every piece left is below too
        Piece& piece = pieces[slot];
        if (piece.depth < octaves) {
            sum.Deeper(piece, *children);
            freeSlots.push_back(slot);
            for (Piece& child : *children) {
                sum.Bound(child);
                ++counts.bounded[child.depth];
                if (child.bound < best.Lower()) continue;
                ++counts.kept[child.depth];
                const int s = allocate();
                pieces[s] = child;
                heap.push_back({child.bound, s});
                std::push_heap(heap.begin(), heap.end());
            }
            continue;
        }
        std::array<double, 3> candidate;
        sum.Bound(piece, &candidate);
        const ValueEnclosure value = sum.Enclosed(OctaveSum::WorldPoint(piece.coarse, candidate));
        reached = std::max(reached, value.lower);
        best.Offer(piece.coarse, candidate, value);
        const double tolerance = std::max(limits.tolerance, std::fabs(upper) * kRelativeTolerance);
        if (upper - reached <= tolerance) return upper;
        const int axis = sum.AxisToHalve(piece, limits.maxLevel);
        if (axis < 0) return upper;
        const int low = allocate(), high = allocate();
        Piece& parent = pieces[slot];  // the slots may have moved
        sum.Halve(parent, axis, pieces[low], pieces[high]);
        freeSlots.push_back(slot);
        for (const int child : {low, high}) {
            sum.Bound(pieces[child]);
            ++counts.bounded[octaves + 1];
            if (pieces[child].bound < best.Lower()) {
                freeSlots.push_back(child);
                continue;
            }
            ++counts.kept[octaves + 1];
            heap.push_back({pieces[child].bound, child});
            std::push_heap(heap.begin(), heap.end());
        }
    }
}

// Every piece of the finest octave, whatever its bound, each searched alone.
double SearchUnpruned(const OctaveSum& sum, const Piece& piece, BestWitness& best,
                      const SearchLimits& limits, OctaveScratch& scratch, LevelCounts& counts) {
    if (piece.depth == sum.Spec().octaves) {
        ++counts.kept[piece.depth];
        return SearchFrom(sum, piece, best, limits, scratch, counts);
    }
    auto children = std::make_unique<std::array<Piece, 8>>();
    sum.Deeper(piece, *children);
    double upper = -HUGE_VAL;
    for (Piece& child : *children) {
        sum.Bound(child);
        ++counts.bounded[child.depth];
        upper = std::max(upper, SearchUnpruned(sum, child, best, limits, scratch, counts));
    }
    return upper;
}

}  // namespace

LevelCounts& LevelCounts::operator+=(const LevelCounts& other) {
    for (std::size_t d = 0; d < bounded.size(); ++d) {
        bounded[d] += other.bounded[d];
        kept[d] += other.kept[d];
    }
    return *this;
}

double SearchCoarseCell(const OctaveSum& sum, const std::array<int, 3>& coarse, BestWitness& best,
                        const SearchLimits& limits, bool pruneAcrossOctaves, OctaveScratch& scratch,
                        LevelCounts& counts) {
    auto root = std::make_unique<Piece>();
    sum.Root(coarse, *root);
    sum.Bound(*root);
    ++counts.bounded[1];
    if (!pruneAcrossOctaves) return SearchUnpruned(sum, *root, best, limits, scratch, counts);
    if (root->bound < best.Lower()) return root->bound;
    ++counts.kept[1];
    return SearchFrom(sum, *root, best, limits, scratch, counts);
}

bool CoarseCellStaysBelow(const OctaveSum& sum, const std::array<int, 3>& coarse, double claim,
                          const SearchLimits& limits, LevelCounts& counts) {
    const int octaves = sum.Spec().octaves;
    std::vector<Piece> stack(1);
    sum.Root(coarse, stack[0]);
    auto children = std::make_unique<std::array<Piece, 8>>();
    while (!stack.empty()) {
        Piece piece = std::move(stack.back());
        stack.pop_back();
        sum.Bound(piece);
        // Pieces of an octave have every axis halved once per octave above it.
        const bool octavePiece = piece.level[0] == piece.depth - 1 &&
                                 piece.level[1] == piece.depth - 1 &&
                                 piece.level[2] == piece.depth - 1;
        const int level = octavePiece ? piece.depth : octaves + 1;
        ++counts.bounded[level];
        if (piece.bound <= claim) continue;
        ++counts.kept[level];
        if (piece.depth < octaves) {
            sum.Deeper(piece, *children);
            for (Piece& child : *children) stack.push_back(child);
            continue;
        }
        const int axis = sum.AxisToHalve(piece, limits.maxLevel);
        if (axis < 0) return false;
        stack.emplace_back();
        stack.emplace_back();
        sum.Halve(piece, axis, stack[stack.size() - 2], stack.back());
    }
    return true;
}

}  // namespace Extremes
