// The table of sub-box bounds, filled cell by cell on first use.

#include "SubBoxTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "BernsteinHalving.h"

namespace Extremes {

namespace {

constexpr int kCellsPerSlab = kPeriodCells;

enum : std::uint8_t { kEmpty = 0, kFilling = 1, kReady = 2 };

// The float at or above a double.
float FloatAbove(double value) {
    float f = float(value);
    if (double(f) < value) f = std::nextafter(f, HUGE_VALF);
    return f;
}

int LevelOffset(int level) {
    return level == 0 ? 0 : level == 1 ? 1 : 9;
}

}  // namespace

struct SubBoxTable::Slab {
    std::unique_ptr<float[]> entries{new float[std::size_t(kCellsPerSlab) * kEntriesPerCell]};
    std::unique_ptr<std::atomic<std::uint8_t>[]> state {
        new std::atomic<std::uint8_t>[ kCellsPerSlab ]()
    };
};

SubBoxTable::SubBoxTable(Generator generator, bool minimum, const Octant& octant)
    : bernstein_(generator, octant, GradientTableOf(generator, minimum)) {}

std::shared_ptr<const SubBoxTable> SubBoxTable::Of(Generator generator, bool minimum,
                                                   const Octant& octant) {
    static std::mutex mutex;
    static std::map<std::tuple<Generator, bool, Octant>, std::shared_ptr<const SubBoxTable>> tables;
    const std::lock_guard lock(mutex);
    // A run moves from one polynomial to the next (the maximum, then the
    // minimum): the tables of the others are let go, each several GB when
    // full.
    std::erase_if(tables, [&](const auto& entry) {
        return std::get<0>(entry.first) != generator || std::get<1>(entry.first) != minimum;
    });
    auto& table = tables[{generator, minimum, octant}];
    if (!table) table = std::make_shared<const SubBoxTable>(generator, minimum, octant);
    return table;
}

SubBoxTable::~SubBoxTable() {
    for (auto& slab : slabs_) delete slab.load();
}

namespace {

// Inlined into each instruction set's copy below.
#define EXTREMES_INLINED [[gnu::always_inline]] inline

// The four quarters of a box along an axis.
template <int N, int Axis>
EXTREMES_INLINED void Quarter(const double* box,
                              std::array<std::array<double, kMaxCoefficients>, 4>& quarters) {
    std::array<double, kMaxCoefficients> low, high;
    HalveBox<N, Axis>(box, low.data(), high.data());
    HalveBox<N, Axis>(low.data(), quarters[0].data(), quarters[1].data());
    HalveBox<N, Axis>(high.data(), quarters[2].data(), quarters[3].data());
}

template <int N>
EXTREMES_INLINED double Largest(const double* c) {
    // Eight running maxima in one vector, then the rest one by one.
    using Lanes = double __attribute__((vector_size(64)));
    constexpr int count = (N + 1) * (N + 1) * (N + 1);
    Lanes top;
    std::memcpy(&top, c, sizeof top);
    int m = 8;
    for (; m + 8 <= count; m += 8) {
        Lanes next;
        std::memcpy(&next, c + m, sizeof next);
        top = top < next ? next : top;
    }
    double largest = top[0];
    for (int l = 1; l < 8; ++l) largest = std::max(largest, top[l]);
    for (; m < count; ++m) largest = std::max(largest, c[m]);
    return largest;
}

// Swaps the x and z axes of a box's coefficients.
template <int N>
EXTREMES_INLINED void SwapXZ(const double* in, double* out) {
    constexpr int n1 = N + 1;
    for (int p = 0; p < n1; ++p)
        for (int q = 0; q < n1; ++q)
            for (int r = 0; r < n1; ++r) out[(r * n1 + q) * n1 + p] = in[(p * n1 + q) * n1 + r];
}

// The largest coefficient of each of the 64 quarter boxes of a cell, at
// (x quarter * 4 + y quarter) * 4 + z quarter. A halving is fastest along
// the slowest axis, whose lines are whole contiguous planes: z is quartered
// there with the axes swapped, then y, then x on the most boxes.
template <int N>
EXTREMES_INLINED void QuarterMaxima(const double* whole, std::array<double, 64>& maxima) {
    std::array<double, kMaxCoefficients> swapped;
    std::array<double, kMaxCoefficients> byZ;
    std::array<std::array<double, kMaxCoefficients>, 4> swappedByZ, byY, byX;
    SwapXZ<N>(whole, swapped.data());
    Quarter<N, 0>(swapped.data(), swappedByZ);
    for (int k = 0; k < 4; ++k) {
        SwapXZ<N>(swappedByZ[k].data(), byZ.data());
        Quarter<N, 1>(byZ.data(), byY);
        for (int j = 0; j < 4; ++j) {
            Quarter<N, 0>(byY[j].data(), byX);
            for (int i = 0; i < 4; ++i) maxima[(i * 4 + j) * 4 + k] = Largest<N>(byX[i].data());
        }
    }
}

// One copy per instruction set, picked when the program loads: the
// halvings run as wide as the processor allows (vector arithmetic rounds
// upward too, as the processor's mode says). The helpers must be inlined
// into each copy to be compiled for its instruction set: GCC flattens the
// copies, Clang (which refuses flatten on a cloned function) is made to
// inline them one by one.
#if defined(__clang__)
#define EXTREMES_CLONED __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define EXTREMES_CLONED __attribute__((target_clones("avx512f", "avx2", "default"), flatten))
#endif
EXTREMES_CLONED void QuarterMaxima6(const double* whole, std::array<double, 64>& maxima) {
    QuarterMaxima<6>(whole, maxima);
}
EXTREMES_CLONED void QuarterMaxima4(const double* whole, std::array<double, 64>& maxima) {
    QuarterMaxima<4>(whole, maxima);
}

}  // namespace

void QuarterUppers(const CellBernstein& bernstein, const CornerCodes& codes,
                   std::array<double, 64>& uppers) {
    const BernsteinBox whole = bernstein.WholeCell(codes);
    if (bernstein.Degree() == 6)
        QuarterMaxima6(whole.coefficients.data(), uppers);
    else
        QuarterMaxima4(whole.coefficients.data(), uppers);
}

void SubBoxTable::Compute(const std::array<int, 3>& cell, float* entries) const {
    const UpwardRounding upward;
    std::array<double, 64> quarters;
    QuarterUppers(bernstein_, CodesOf(bernstein_.Which(), cell[0], cell[1], cell[2]), quarters);
    std::array<double, 8> halves;
    halves.fill(-HUGE_VAL);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) {
                const double upper = quarters[(i * 4 + j) * 4 + k];
                entries[LevelOffset(2) + (i * 4 + j) * 4 + k] = FloatAbove(upper);
                double& half = halves[((i / 2) * 2 + j / 2) * 2 + k / 2];
                half = std::max(half, upper);
            }
    for (int h = 0; h < 8; ++h) entries[LevelOffset(1) + h] = FloatAbove(halves[h]);
    entries[0] = FloatAbove(*std::max_element(halves.begin(), halves.end()));
}

const float* SubBoxTable::Entries(const std::array<int, 3>& cell, float* scratch) const {
    std::atomic<Slab*>& slot = slabs_[cell[0] * kPeriodCells + cell[1]];
    Slab* slab = slot.load(std::memory_order_acquire);
    if (!slab) {
        auto fresh = std::make_unique<Slab>();
        if (slot.compare_exchange_strong(slab, fresh.get(), std::memory_order_acq_rel))
            slab = fresh.release();
    }
    const int index = cell[2];
    float* entries = &slab->entries[std::size_t(index) * kEntriesPerCell];
    std::atomic<std::uint8_t>& state = slab->state[index];
    std::uint8_t seen = state.load(std::memory_order_acquire);
    if (seen == kReady) return entries;
    // One thread fills the cell; another that finds it being filled computes
    // its own copy rather than wait.
    if (seen == kEmpty && state.compare_exchange_strong(seen, kFilling)) {
        Compute(cell, entries);
        state.store(kReady, std::memory_order_release);
        return entries;
    }
    if (state.load(std::memory_order_acquire) == kReady) return entries;
    Compute(cell, scratch);
    return scratch;
}

double SubBoxTable::Upper(const std::array<int, 3>& cell, int level,
                          const std::array<std::uint64_t, 3>& sub) const {
    std::array<float, kEntriesPerCell> scratch;
    const float* entries = Entries(cell, scratch.data());
    const int side = 1 << level;
    return entries[LevelOffset(level) + (int(sub[0]) * side + int(sub[1])) * side + int(sub[2])];
}

}  // namespace Extremes
