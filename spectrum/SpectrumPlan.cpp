/*
 * Chooses the square of samples a view's spectrum is taken from and fills it in parallel. The plan
 * fixes corner, spacing and window; the sampler turns it into a grid.
 */
#include "SpectrumPlan.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace Spectrum {

SpectrumPlan PlanFor(double left, double bottom, double width, double height, int size) {
    SpectrumPlan plan{left, bottom, 1, size, Window::None};
    if (width >= kPeriod && height >= kPeriod) {
        plan.spacing = kPeriod / size;
    } else {
        plan.spacing = std::max(width, height) / size;
        plan.window = Window::Hann;
    }
    return plan;
}

std::optional<SampleGrid> SampleRows(const SpectrumPlan& plan, int threads,
                                     const std::function<void(int, std::span<double>)>& fill,
                                     const std::atomic<bool>* cancel) {
    SampleGrid grid{plan.size, plan.size, plan.spacing, {}};
    grid.values.resize(std::size_t(plan.size) * plan.size);
    threads = std::max(1, threads);
    const auto work = [&](int worker) {
        // Rows are interleaved: with 3 threads, worker 1 fills rows 1, 4, 7, so no two workers
        // write the same row.
        for (int row = worker; row < plan.size; row += threads) {
            if (cancel && cancel->load(std::memory_order_relaxed)) return;
            fill(row, std::span(grid.values).subspan(std::size_t(row) * plan.size, plan.size));
        }
    };
    {
        // Leaving this scope joins the jthreads, so no worker still writes when the grid is
        // returned.
        std::vector<std::jthread> workers;
        for (int w = 1; w < threads; ++w) workers.emplace_back(work, w);
        work(0);
    }
    if (cancel && cancel->load()) return std::nullopt;
    return grid;
}

}  // namespace Spectrum
