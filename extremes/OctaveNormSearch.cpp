// The branch and bound of the octave sum's gradient norm over the pieces of
// a coarse cell.

#include "OctaveNormSearch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "CellBernstein.h"
#include "NoiseUnit.h"

namespace Extremes {

namespace {

constexpr int kHalvings = OctavePieceCounts::kDepths - 1;

std::array<int, 3> CellOf(const std::array<std::uint64_t, 3>& index, int shift) {
    return {int((index[0] >> shift) % kPeriodCells), int((index[1] >> shift) % kPeriodCells),
            int((index[2] >> shift) % kPeriodCells)};
}

// 2 A for n octaves of persistence 0.5, exactly.
double TwiceAmplitudeSum(int octaves) {
    double amplitudes = 0, amplitude = 1;
    for (int k = 0; k < octaves; ++k, amplitude *= 0.5) amplitudes += amplitude;
    return 2 * amplitudes;
}

int AxisToSplit(const GradientBox& box) {
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (box.level[a] < box.level[axis]) axis = a;
    return axis;
}

}  // namespace

// The state of one coarse cell's walk: the mode, the buffers of each depth
// and what the walk found.
//
// Where an octave's noise() may clamp, its gradient is its polynomial's or 0,
// point by point, so the sum's gradient is one of the sums with or without
// it: a piece carries one summed polynomial per choice for such octaves (its
// variants; one where none may clamp), and its bound is the largest of
// theirs.
struct OctaveNormSearch::Walk {
    BestNorm* best = nullptr;  // searching: offer witnesses, discard below best (1 + tolerance)
    double tolerance = 0;
    double claim = 0;  // verifying: discard at or below it
    int maxLevel = 0;
    double upper = -HUGE_VAL;  // largest bound of a discarded or unresolved piece
    bool failed = false;       // verifying: a piece stayed above the claim
    std::uint64_t splits = 0;
    std::array<std::uint64_t, OctavePieceCounts::kDepths> bounded{}, kept{};
    // variants[d]: the summed polynomials of the current piece of depth d;
    // halves[d]: the variants split down to the eight pieces inside it
    // (variant v of child c at c * V + v), then six boxes of the splits.
    std::vector<std::vector<GradientBox>> variants, halves;
    std::vector<GradientBox> pool;  // groups of variants halved below the finest octave
    std::vector<int> free, stack;   // groups of the pool

    double Threshold() const { return best ? best->Lower() * (1 + tolerance) : claim; }
};

OctaveNormSearch::OctaveNormSearch(Generator generator, int octaves, int xBegin, int xEnd,
                                   int threads, const std::atomic<bool>* stop)
    : generator_(generator), octaves_(octaves) {
    // The table's blocks reach 16 cells: the fifth octave over a coarse cell.
    if (octaves < 1 || octaves > kMaxOctaves)
        throw std::invalid_argument("the octave sum's gradient search takes 1 to 5 octaves");
    const UpwardRounding upward;
    scale_ = 1 / TwiceAmplitudeSum(octaves);
    bernstein_ = std::make_unique<GradientBernstein>(generator);
    NoiseUnit::pPerlin(0.5, 0.5, 0.5);  // fills the 1985 tables before the threads read them
    table_ =
        std::make_unique<OctaveGradientTable>(*bernstein_, octaves, xBegin, xEnd, threads, stop);
}

double OctaveNormSearch::PieceBound(const GradientBox* sum, const GradientBlockBound* const* table,
                                    int tableCount) const {
    std::array<double, 6> tableUp{};
    double tableNorm = 0;
    for (int t = 0; t < tableCount; ++t) {
        for (int b = 0; b < 6; ++b) tableUp[b] += table[t]->up[b];
        tableNorm += table[t]->norm;
    }
    const double denominator = bernstein_->Denominator();
    std::array<double, 6> sumUp{};
    if (sum) {
        sumUp = bernstein_->ComponentBounds(*sum);
        for (double& up : sumUp) up /= denominator;
    }
    double squares = 0, sumSquares = 0;
    for (int d = 0; d < 3; ++d) {
        const double largest =
            std::max({0.0, sumUp[2 * d] + tableUp[2 * d], sumUp[2 * d + 1] + tableUp[2 * d + 1]});
        squares += largest * largest;
        const double own = std::max({0.0, sumUp[2 * d], sumUp[2 * d + 1]});
        sumSquares += own * own;
    }
    const double plain = std::sqrt(squares);
    double sumNorm = std::sqrt(sumSquares);
    TurnedFrame frame;
    if (!sum || !bernstein_->FrameAtCentre(*sum, frame))
        return std::min(plain, sumNorm + tableNorm);

    const RowUppers rows = bernstein_->RowBounds(*sum, frame);
    double turnedSquares = 0, ownTurnedSquares = 0;
    for (int r = 0; r < 3; ++r) {
        const auto& row = frame.rows[r];
        std::array<double, 3> unit;  // |row_d| / n, rounded up
        for (int d = 0; d < 3; ++d) unit[d] = std::fabs(row[d]) / frame.n;
        double along = 0, against = 0;  // bounds of row . g and -(row . g) over the table octaves
        for (int t = 0; t < tableCount; ++t) {
            double up = 0, down = 0;
            for (int d = 0; d < 3; ++d) {
                const bool positive = row[d] >= 0;
                up += unit[d] * table[t]->up[2 * d + (positive ? 0 : 1)];
                down += unit[d] * table[t]->up[2 * d + (positive ? 1 : 0)];
            }
            along += std::min(up, double(table[t]->norm));
            against += std::min(down, double(table[t]->norm));
        }
        // Two divisions by exact divisors, each rounded up, keep upper bounds
        // (n times the denominator is not exact).
        const double rowUp = rows[r][0] / frame.n / denominator;
        const double rowDown = rows[r][1] / frame.n / denominator;
        const double largest = std::max({0.0, rowUp + along, rowDown + against});
        turnedSquares += largest * largest;
        const double own = std::max({0.0, rowUp, rowDown});
        ownTurnedSquares += own * own;
    }
    sumNorm = std::min(sumNorm, std::sqrt(ownTurnedSquares));
    return std::min({plain, sumNorm + tableNorm, std::sqrt(turnedSquares)});
}

double OctaveNormSearch::VariantsBound(const GradientBox* variants, int count,
                                       const GradientBlockBound* const* table,
                                       int tableCount) const {
    double bound = -HUGE_VAL;
    for (int v = 0; v < count; ++v)
        bound = std::max(bound, PieceBound(&variants[v], table, tableCount));
    return bound * scale_;
}

void OctaveNormSearch::Piece(Walk& walk, int depth,
                             const std::array<std::uint64_t, 3>& index) const {
    // The octaves finer than the piece, each over its block of cells.
    std::array<const GradientBlockBound*, kMaxOctaves> table;
    int count = 0;
    for (int k = depth + 1; k <= octaves_; ++k) {
        const int level = k - depth;
        const int side = kPeriodCells >> level;
        table[count++] = &table_->Block(
            level, {int(index[0] % side), int(index[1] % side), int(index[2] % side)});
    }
    std::vector<GradientBox>& variants = walk.variants[depth];
    const int v = int(variants.size());
    const double bound = VariantsBound(variants.data(), v, table.data(), count);
    ++walk.bounded[depth];
    if (bound <= walk.Threshold()) {
        walk.upper = std::max(walk.upper, bound);
        return;
    }
    ++walk.kept[depth];
    if (depth == octaves_) {
        Refine(walk, index);
        return;
    }
    // The eight pieces of the next octave inside this one: each variant split
    // once along each axis, plus the next octave's own cell.
    std::vector<GradientBox>& halves = walk.halves[depth];
    halves.resize(8 * std::size_t(v) + 6);
    GradientBox* t = &halves[8 * std::size_t(v)];
    for (int i = 0; i < v; ++i) {
        bernstein_->Split(variants[i], 0, t[0], t[1]);
        bernstein_->Split(t[0], 1, t[2], t[3]);
        bernstein_->Split(t[1], 1, t[4], t[5]);
        for (int j = 0; j < 4; ++j)  // child (x half, y half, z half) = 4x + 2y + z
            bernstein_->Split(t[2 + j], 2, halves[(2 * j) * v + i], halves[(2 * j + 1) * v + i]);
        walk.splits += 7;
    }
    std::vector<GradientBox>& next = walk.variants[depth + 1];
    for (int child = 0; child < 8; ++child) {
        const std::array<std::uint64_t, 3> childIndex = {2 * index[0] + (child >> 2),
                                                         2 * index[1] + ((child >> 1) & 1),
                                                         2 * index[2] + (child & 1)};
        const std::array<int, 3> cell = CellOf(childIndex, 0);
        const CornerCodes codes = CodesOf(generator_, cell[0], cell[1], cell[2]);
        const bool clamps = table_->MayClamp(cell);
        next.clear();
        for (int i = 0; i < v; ++i) {
            next.push_back(halves[child * v + i]);
            if (clamps) next.push_back(halves[child * v + i]);
            bernstein_->AddCell(codes, next.back());
        }
        Piece(walk, depth + 1, childIndex);
        if (walk.failed) return;
    }
}

void OctaveNormSearch::Refine(Walk& walk, const std::array<std::uint64_t, 3>& index) const {
    const std::vector<GradientBox>& variants = walk.variants[octaves_];
    const int v = int(variants.size());
    const double finest = std::ldexp(1.0, -(octaves_ - 1));
    const auto offerCentre = [&](const GradientBox& box) {
        if (!walk.best) return;
        std::array<double, 3> point;
        for (int a = 0; a < 3; ++a)
            point[a] =
                (double(index[a]) + (double(box.index[a]) + 0.5) / std::ldexp(1.0, box.level[a])) *
                finest;
        walk.best->Offer(LibraryOctaveGradientNorm(generator_, octaves_, point));
    };
    // Groups of variants in a pool that never grows while a box is
    // referenced: the stack holds at most one group per halving level and
    // axis, plus one.
    const int groups = 3 * walk.maxLevel + 4;
    if (walk.pool.size() < std::size_t(groups) * v) walk.pool.resize(std::size_t(groups) * v);
    walk.free.clear();
    for (int g = groups - 1; g > 0; --g) walk.free.push_back(g);
    walk.stack.assign(1, 0);
    for (int i = 0; i < v; ++i) {
        walk.pool[i] = variants[i];
        walk.pool[i].level = {0, 0, 0};
        walk.pool[i].index = {0, 0, 0};
    }
    offerCentre(walk.pool[0]);
    while (!walk.stack.empty()) {
        const int group = walk.stack.back();
        walk.stack.pop_back();
        const GradientBox* boxes = &walk.pool[std::size_t(group) * v];
        const int axis = AxisToSplit(boxes[0]);
        const bool halved = boxes[0].level != std::array<int, 3>{0, 0, 0};
        const double bound = VariantsBound(boxes, v, nullptr, 0);
        if (halved) ++walk.bounded[kHalvings];
        if (bound <= walk.Threshold() || boxes[0].level[axis] >= walk.maxLevel) {
            walk.upper = std::max(walk.upper, bound);
            walk.free.push_back(group);
            if (bound > walk.Threshold() && !walk.best) {
                walk.failed = true;
                return;
            }
            continue;
        }
        if (halved) ++walk.kept[kHalvings];
        const int low = walk.free.back();
        walk.free.pop_back();
        const int high = walk.free.back();
        walk.free.pop_back();
        for (int i = 0; i < v; ++i)
            bernstein_->Split(boxes[i], axis, walk.pool[std::size_t(low) * v + i],
                              walk.pool[std::size_t(high) * v + i]);
        walk.free.push_back(group);
        ++walk.splits;
        offerCentre(walk.pool[std::size_t(low) * v]);
        offerCentre(walk.pool[std::size_t(high) * v]);
        walk.stack.push_back(low);
        walk.stack.push_back(high);
    }
}

void OctaveNormSearch::Start(Walk& walk, const std::array<int, 3>& cell) const {
    walk.variants.resize(octaves_ + 1);
    walk.halves.resize(octaves_ + 1);
    walk.upper = -HUGE_VAL;
    walk.failed = false;
    walk.splits = 0;
    walk.bounded = {};
    walk.kept = {};
    // The coarse cell is the first octave's cell: its polynomial, and the
    // empty sum where it may clamp.
    std::vector<GradientBox>& first = walk.variants[1];
    first.resize(table_->MayClamp(cell) ? 2 : 1);
    for (GradientBox& box : first) {
        box.coefficients.fill(0.0);
        box.level = {0, 0, 0};
        box.index = {0, 0, 0};
    }
    bernstein_->AddCell(CodesOf(generator_, cell[0], cell[1], cell[2]), first.back());
    Piece(walk, 1, {std::uint64_t(cell[0]), std::uint64_t(cell[1]), std::uint64_t(cell[2])});
    for (int d = 0; d < OctavePieceCounts::kDepths; ++d) {
        counts_.bounded[d].fetch_add(walk.bounded[d], std::memory_order_relaxed);
        counts_.kept[d].fetch_add(walk.kept[d], std::memory_order_relaxed);
    }
}

double OctaveNormSearch::SearchCell(const std::array<int, 3>& cell, BestNorm& best,
                                    double tolerance, int maxLevel, std::uint64_t& splits) const {
    thread_local Walk walk;
    walk.best = &best;
    walk.tolerance = tolerance;
    walk.maxLevel = maxLevel;
    Start(walk, cell);
    splits += walk.splits;
    return walk.upper;
}

bool OctaveNormSearch::CellStaysBelow(const std::array<int, 3>& cell, double claim, int maxLevel,
                                      std::uint64_t& splits) const {
    thread_local Walk walk;
    walk.best = nullptr;
    walk.claim = claim;
    walk.maxLevel = maxLevel;
    Start(walk, cell);
    splits += walk.splits;
    return !walk.failed;
}

double OctaveGroupsBound(int octaves, const std::map<int, double>& groupClaims, double rawBound) {
    // least[m]: the least raw bound of the first m octaves' sum; a split's
    // groups may come in any order, since every group is bounded everywhere.
    std::vector<double> least(octaves + 1, HUGE_VAL);
    least[0] = 0;
    for (int m = 1; m <= octaves; ++m) {
        least[m] = least[m - 1] + rawBound;
        for (const auto& [group, claim] : groupClaims)
            if (group >= 2 && group <= m)
                least[m] = std::min(least[m], least[m - group] + claim * TwiceAmplitudeSum(group));
    }
    return least[octaves] / TwiceAmplitudeSum(octaves);
}

double ComputedOctaveNormBound(double exactBound) {
    return (exactBound + 0x1p-45) * (1 + 0x1p-50);
}

}  // namespace Extremes
