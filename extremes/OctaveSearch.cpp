// Best-first search over the pieces of a coarse cell of the octave sum.

#include "OctaveSearch.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Extremes {

namespace {

constexpr double kRelativeTolerance = 0x1p-50;
// How far a value in plain doubles may lie from the exact one, with room to
// spare (the sum of five octaves rounds a few dozen times).
constexpr double kGuideMargin = 1e-9;

// Searches from one piece, best bound first, discarding pieces below the
// shared lower bound: pieces above the finest octave are opened into the
// next octave's eight, pieces of the finest octave are halved.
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
    // Default-initialized: a piece is large, and value-initializing would
    // clear all of it on every call.
    std::unique_ptr<std::array<Piece, 8>> children(new std::array<Piece, 8>);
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
                sum.Bound(child, nullptr, best.Lower());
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
        sum.Bound(piece, &candidate, best.Lower());
        // A point is enclosed (costly: the rounding mode changes with every
        // operation) only when its plain value could raise what the piece or
        // the search has reached.
        const auto offer = [&](const std::array<double, 3>& fractions) {
            const std::array<double, 3> point = OctaveSum::WorldPoint(piece.coarse, fractions);
            if (sum.Approximate(point) + kGuideMargin < std::max(reached, best.Lower())) return;
            const ValueEnclosure value = sum.Enclosed(point);
            reached = std::max(reached, value.lower);
            best.Offer(piece.coarse, fractions, value);
        };
        offer(candidate);
        const double tolerance = std::max(limits.tolerance, std::fabs(upper) * kRelativeTolerance);
        if (upper - reached > tolerance) {
            // Where an octave extrapolates, the low face of its cell belongs
            // to the cell below, so a corner there does not reach what the
            // piece's polynomials say: the point one witness step inside does.
            std::array<double, 3> inside = candidate;
            for (int a = 0; a < 3; ++a)
                if (inside[a] == std::ldexp(double(piece.index[a]), -piece.level[a]))
                    inside[a] += kWitnessGrid;
            if (inside != candidate) offer(inside);
        }
        if (upper - reached <= tolerance) return upper;
        const int axis = sum.AxisToHalve(piece, limits.maxLevel);
        if (axis < 0) return upper;
        const int low = allocate(), high = allocate();
        Piece& parent = pieces[slot];  // the slots may have moved
        sum.Halve(parent, axis, pieces[low], pieces[high]);
        freeSlots.push_back(slot);
        for (const int child : {low, high}) {
            sum.Bound(pieces[child], nullptr, best.Lower());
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
    std::unique_ptr<std::array<Piece, 8>> children(new std::array<Piece, 8>);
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

namespace {

// The octave pieces of a coarse cell, depth first, bounded by the sub-box
// table: `settled` says whether a bound settles its piece, and `finest` is
// called on each piece of the finest octave that its bound does not settle,
// returning whether to go on.
struct OctaveNode {
    int depth;
    std::array<std::uint64_t, 3> index;
};

template <typename Settled, typename Finest>
bool WalkByTable(const OctaveSum& sum, const std::array<int, 3>& coarse, LevelCounts& counts,
                 Settled settled, Finest finest) {
    const int octaves = sum.Spec().octaves;
    thread_local std::vector<OctaveNode> stack;  // kept to save allocations
    stack.assign(1, {1, {0, 0, 0}});
    while (!stack.empty()) {
        const OctaveNode node = stack.back();
        stack.pop_back();
        const double bound = sum.TableBound(coarse, node.depth, node.index);
        ++counts.bounded[node.depth];
        if (settled(bound)) continue;
        ++counts.kept[node.depth];
        if (node.depth == octaves) {
            if (!finest(node)) return false;
            continue;
        }
        for (int child = 7; child >= 0; --child) {
            OctaveNode next{node.depth + 1, node.index};
            for (int a = 0; a < 3; ++a)
                next.index[a] = 2 * next.index[a] + ((child >> (2 - a)) & 1);
            stack.push_back(next);
        }
    }
    return true;
}

// Whether the polynomial bounds prove G at or below `claim` on the piece,
// halving it below the finest octave.
bool PieceStaysBelow(const OctaveSum& sum, const Piece& start, double claim,
                     const SearchLimits& limits, LevelCounts& counts) {
    const int octaves = sum.Spec().octaves;
    std::vector<Piece> stack = {start};
    std::unique_ptr<std::array<Piece, 8>> children(new std::array<Piece, 8>);
    while (!stack.empty()) {
        Piece piece = std::move(stack.back());
        stack.pop_back();
        sum.Bound(piece, nullptr, claim);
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
        Piece low, high;
        sum.Halve(piece, axis, low, high);
        stack.push_back(low);
        stack.push_back(high);
    }
    return true;
}

}  // namespace

double SearchCoarseCell(const OctaveSum& sum, const std::array<int, 3>& coarse, BestWitness& best,
                        const SearchLimits& limits, bool pruneAcrossOctaves, OctaveScratch& scratch,
                        LevelCounts& counts) {
    // Made only when needed: most coarse cells never reach the finest octave.
    std::unique_ptr<Piece> piece;
    if (!pruneAcrossOctaves) {
        piece.reset(new Piece);
        sum.Root(coarse, *piece);
        sum.Bound(*piece);
        ++counts.bounded[1];
        return SearchUnpruned(sum, *piece, best, limits, scratch, counts);
    }
    // Octave pieces the table cannot discard are searched with their
    // polynomials from the finest octave on.
    double upper = -HUGE_VAL;
    const int octaves = sum.Spec().octaves;
    WalkByTable(
        sum, coarse, counts,
        [&](double bound) {
            if (bound >= best.Lower()) return false;
            upper = std::max(upper, bound);
            return true;
        },
        [&](const OctaveNode& node) {
            if (!piece) piece.reset(new Piece);
            sum.PieceAt(coarse, octaves, node.index, *piece);
            sum.Bound(*piece, nullptr, best.Lower());
            upper = std::max(upper, SearchFrom(sum, *piece, best, limits, scratch, counts));
            return true;
        });
    return upper;
}

bool CoarseCellStaysBelow(const OctaveSum& sum, const std::array<int, 3>& coarse, double claim,
                          const SearchLimits& limits, LevelCounts& counts) {
    const int octaves = sum.Spec().octaves;
    std::unique_ptr<Piece> piece;
    return WalkByTable(
        sum, coarse, counts, [&](double bound) { return bound <= claim; },
        [&](const OctaveNode& node) {
            if (!piece) piece.reset(new Piece);
            sum.PieceAt(coarse, octaves, node.index, *piece);
            return PieceStaysBelow(sum, *piece, claim, limits, counts);
        });
}

}  // namespace Extremes
