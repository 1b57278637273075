#include "PowerSpectrum.h"

#include <kiss_fft.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>

namespace Spectrum {

namespace {

struct FftrFree {
    void operator()(kiss_fftr_cfg cfg) const { kiss_fftr_free(cfg); }
};
struct FftFree {
    void operator()(kiss_fft_cfg cfg) const { kiss_fft_free(cfg); }
};

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Runs body(worker, i) for i in [0, count) on `threads` threads, interleaved;
// worker in [0, threads) names the thread, for state a thread must own.
template <typename Body>
void Parallel(int count, int threads, Body body) {
    std::vector<std::jthread> workers;
    for (int w = 1; w < threads; ++w)
        workers.emplace_back([&, w] {
            for (int i = w; i < count; i += threads) body(w, i);
        });
    for (int i = 0; i < count; i += threads) body(0, i);
}

double Hann(int i, int n) {
    return 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n);
}

}  // namespace

double PowerSpectrum::At(int ky, int kx) const {
    if (kx < 0) kx = -kx, ky = -ky;
    const int row = ((ky % rows) + rows) % rows;
    return power[std::size_t(row) * HalfColumns() + kx];
}

double PowerSpectrum::Total() const {
    double total = 0;
    for (int row = 0; row < rows; ++row)
        for (int kx = 0; kx < HalfColumns(); ++kx) {
            // The inner columns stand for their mirror images too.
            const bool mirrored = kx > 0 && 2 * kx < columns;
            total += (mirrored ? 2 : 1) * power[std::size_t(row) * HalfColumns() + kx];
        }
    return total;
}

std::optional<PowerSpectrum> ComputeSpectrum(const SampleGrid& grid, Window window, int threads,
                                             const std::atomic<bool>* cancel) {
    const int rows = grid.rows, columns = grid.columns, half = columns / 2 + 1;
    threads = std::max(1, threads);
    PowerSpectrum result;
    result.rows = rows;
    result.columns = columns;
    result.spacing = grid.spacing;
    result.window = window;
    if (rows <= 0 || columns <= 0 || columns % 2 != 0) return result;

    long double sum = 0;
    for (const double v : grid.values) sum += v;
    const double mean = static_cast<double>(sum / grid.values.size());
    double windowSquares = 1;
    std::vector<double> windowX(columns, 1.0), windowY(rows, 1.0);
    if (window == Window::Hann) {
        for (int i = 0; i < columns; ++i) windowX[i] = Hann(i, columns);
        for (int i = 0; i < rows; ++i) windowY[i] = Hann(i, rows);
        // The mean of w^2 over the plane: 3/8 along each axis.
        double sx = 0, sy = 0;
        for (const double w : windowX) sx += w * w;
        for (const double w : windowY) sy += w * w;
        windowSquares = sx / columns * sy / rows;
    }

    // Rows first: a real transform of each row.
    std::vector<kiss_fft_cpx> spectrum(std::size_t(rows) * half);
    // A real transform works in its plan's scratch buffer, so each thread
    // needs a plan of its own; the complex plan below, used out of place,
    // is only read and can be shared.
    std::vector<std::unique_ptr<kiss_fftr_state, FftrFree>> rowPlans;
    for (int w = 0; w < threads; ++w)
        rowPlans.emplace_back(kiss_fftr_alloc(columns, 0, nullptr, nullptr));
    Parallel(rows, threads, [&](int worker, int row) {
        std::vector<kiss_fft_scalar> line(columns);
        const double* in = &grid.values[std::size_t(row) * columns];
        for (int c = 0; c < columns; ++c)
            line[c] = static_cast<kiss_fft_scalar>((in[c] - mean) * windowX[c] * windowY[row]);
        kiss_fftr(rowPlans[worker].get(), line.data(), &spectrum[std::size_t(row) * half]);
    });
    if (Cancelled(cancel)) return std::nullopt;

    // Then a complex transform down each column of the half plane.
    const std::unique_ptr<kiss_fft_state, FftFree> columnPlan(
        kiss_fft_alloc(rows, 0, nullptr, nullptr));
    result.power.resize(std::size_t(rows) * half);
    const double scale = 1.0 / (double(rows) * columns * double(rows) * columns * windowSquares);
    Parallel(half, threads, [&](int, int kx) {
        std::vector<kiss_fft_cpx> in(rows), out(rows);
        for (int row = 0; row < rows; ++row) in[row] = spectrum[std::size_t(row) * half + kx];
        kiss_fft(columnPlan.get(), in.data(), out.data());
        for (int row = 0; row < rows; ++row)
            result.power[std::size_t(row) * half + kx] =
                (double(out[row].r) * out[row].r + double(out[row].i) * out[row].i) * scale;
    });
    if (Cancelled(cancel)) return std::nullopt;

    // Rings of one step of the coarser axis' frequency.
    const double step = 1.0 / (std::min(rows, columns) * grid.spacing);
    const int rings =
        static_cast<int>(std::ceil(
            std::hypot(result.FrequencyX(columns / 2), result.FrequencyY(rows / 2)) / step)) +
        1;
    std::vector<double> ringPower(rings, 0.0), ringCount(rings, 0.0);
    for (int row = 0; row < rows; ++row) {
        const int ky = row < rows / 2 ? row : row - rows;
        const double fy = result.FrequencyY(ky);
        for (int kx = 0; kx < half; ++kx) {
            // The inner columns stand for their mirror images too.
            const double weight = kx > 0 && 2 * kx < columns ? 2 : 1;
            const int ring =
                static_cast<int>(std::lround(std::hypot(result.FrequencyX(kx), fy) / step));
            ringPower[ring] += weight * result.power[std::size_t(row) * half + kx];
            ringCount[ring] += weight;
        }
    }
    for (int ring = 1; ring < rings; ++ring)
        if (ringCount[ring] > 0) {
            result.radialFrequency.push_back(ring * step);
            result.radialPower.push_back(ringPower[ring] / ringCount[ring]);
        }
    return result;
}

}  // namespace Spectrum
