// extremes-octave-trial: how hard the octave sum's gradient search is at a
// tolerance. Bounds random coarse cells of a range of x cells against the
// claim best witness * (1 + tolerance) and prints the pieces bounded and kept
// per depth and the time per cell, from which a whole period's time follows.
//
//   extremes-octave-trial OCTAVES TOLERANCE CELLS XBEGIN XEND THREADS [WITNESS]

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CellBernstein.h"
#include "LipschitzSearch.h"
#include "OctaveNormSearch.h"

using namespace Extremes;

namespace {

// Builds the search once for the x range, takes or samples a witness, then has the threads run the
// same claim check on randomly drawn cells, sharing one counter. Cells that fail are only counted
// and reported; the exit code stays 0, and 2 is kept for bad usage and exceptions.
int Trial(int argc, char** argv) {
    if (argc < 7) {
        std::fputs(
            "usage: extremes-octave-trial OCTAVES TOLERANCE CELLS XBEGIN XEND THREADS [WITNESS]\n",
            stderr);
        return 2;
    }
    const int octaves = std::atoi(argv[1]);
    const double tolerance = std::atof(argv[2]);
    const int cells = std::atoi(argv[3]);
    const int xBegin = std::atoi(argv[4]), xEnd = std::atoi(argv[5]);
    const int threads = std::atoi(argv[6]);
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    const OctaveNormSearch search(Generator::Improved2002, octaves, xBegin, xEnd, threads);
    std::printf("table: %.1f s\n", std::chrono::duration<double>(Clock::now() - start).count());
    // A missing, zero, negative or non-numeric WITNESS ends up here as 0 or less and is replaced
    // by a sampled one.
    double witness = argc > 7 ? std::atof(argv[7]) : 0;
    if (witness <= 0) {
        witness = SampledWitness(
                      [&](const std::array<double, 3>& p) {
                          return LibraryOctaveGradientNorm(Generator::Improved2002, octaves, p);
                      },
                      {{double(xBegin), 0, 0}, {double(xEnd), 256, 256}}, 400000)
                      .lower;
    }
    // A witness of 2 with tolerance 0.01 gives a claim of 2.02; a larger tolerance leaves more
    // room above the witness.
    const double claim = witness * (1 + tolerance);
    std::printf("witness %.12g, claim %.12g\n", witness, claim);
    // The fixed seed makes runs with equal arguments draw the same cells, so their times and
    // counts can be compared.
    std::mt19937_64 random(5);
    // XEND is exclusive and a cell may be drawn twice. A negative XBEGIN wraps in the unsigned sum
    // and comes back on conversion: -5 plus a remainder of 3 gives -2.
    std::vector<std::array<int, 3>> chosen(cells);
    for (auto& c : chosen)
        c = {int(xBegin + random() % (xEnd - xBegin)), int(random() % 256), int(random() % 256)};
    // Restarted so that building the table and sampling the witness don't count towards the time
    // per cell.
    start = Clock::now();
    std::atomic<int> next{0}, failed{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // The rounding mode belongs to a thread, so each worker sets its own.
            const UpwardRounding upward;
            std::uint64_t splits = 0;
            // fetch_add hands out each index once, so slow cells don't hold up the other threads.
            for (int i; (i = next.fetch_add(1)) < cells;)
                if (!search.CellStaysBelow(chosen[i], claim, 16, splits)) ++failed;
        });
    for (auto& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Seconds per cell is wall time with all threads running, so the estimate holds for this
    // thread count: 1000 cells in 2 s give 0.002 s each, and 16777216 (256 cubed) cells about 9.3
    // h.
    std::printf(
        "%d cells in %.2f s on %d threads: %.3g s per cell, whole period %.3g h; %d failed\n",
        cells, seconds, threads, seconds / cells, seconds / cells * 16777216 / 3600, failed.load());
    const OctavePieceCounts& counts = search.Counts();
    for (int d = 1; d < OctavePieceCounts::kDepths; ++d)
        if (counts.bounded[d] > 0)
            std::printf("  depth %d: %llu bounded, %llu kept\n", d,
                        static_cast<unsigned long long>(counts.bounded[d].load()),
                        static_cast<unsigned long long>(counts.kept[d].load()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Trial(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "extremes-octave-trial: %s\n", e.what());
        return 2;
    }
}
