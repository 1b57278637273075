// Speed of the bulk evaluator: one row of each function fast and exact, and
// the plane of the study window, 670 x 393 samples of opnoise(5, 0.5, ...)
// binned into 256 colours, as exact values and as exact gradients, shared
// between two threads.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <thread>
#include <vector>

#include "FastRow.h"
#include "NoiseBulk.h"
#include "NoiseGradient.h"
#include "NoiseUnit.h"

namespace {

using NoiseBulk::Axis;
using NoiseBulk::Function;
using NoiseBulk::Line;

constexpr double kPoint = 1.53431;
constexpr int kPlaneWidth = 670;
constexpr int kPlaneHeight = 393;
constexpr double kPlaneStep = 0.01;

// The x line of the range report through the window's default point.
std::vector<double> ReportParameters() {
    std::vector<double> t;
    for (double v = 0.0; v <= 255.0; v += 0.01) t.push_back(v);
    return t;
}

void SetInstructionSetLabel(benchmark::State& state) {
    state.SetLabel(std::string(NoiseBulk::InstructionSet()));
}

void BM_FastRow(benchmark::State& state) {
    NoiseBulk::Prepare();
    const auto function = static_cast<Function>(state.range(0));
    const auto version = static_cast<std::int32_t>(state.range(1));
    const std::vector<double> t = ReportParameters();
    std::vector<double> value(t.size()), bound(t.size());
    for (auto _ : state) {
        NoiseBulk::FastRow(function, version, {0, kPoint, kPoint, Axis::X}, t, value, bound);
        benchmark::DoNotOptimize(value.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(t.size()));
    SetInstructionSetLabel(state);
}

void BM_ExactRow(benchmark::State& state) {
    NoiseBulk::Prepare();
    const auto function = static_cast<Function>(state.range(0));
    const auto version = static_cast<std::int32_t>(state.range(1));
    const std::vector<double> t = ReportParameters();
    std::vector<double> value(t.size());
    for (auto _ : state) {
        NoiseBulk::ExactRow(function, version, {0, kPoint, kPoint, Axis::X}, t, value);
        benchmark::DoNotOptimize(value.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(t.size()));
}

// Argument pairs: the function (Perlin, pPerlin, noise, opnoise) and the version.
void RowArguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"function", "version"});
    using NoiseUnit::kImprovedVersion, NoiseUnit::kLatticeVersion;
    b->Args({0, kImprovedVersion})->Args({1, kImprovedVersion});
    b->Args({2, kImprovedVersion})->Args({2, kLatticeVersion});
    b->Args({3, kImprovedVersion})->Args({3, kLatticeVersion});
}

BENCHMARK(BM_FastRow)->Apply(RowArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExactRow)->Apply(RowArguments)->Unit(benchmark::kMicrosecond);

// 10^7 exact samples of noise on the x line through the default point, t = i *
// 1e-4 (the same points as `bench/python_bench.py` from NumPy), one half of
// the row on a started thread and the other on the calling thread. The CPU
// time is that of both threads together.
void BM_ExactRowOfTenMillionOnTwoThreads(benchmark::State& state) {
    constexpr std::size_t kSamples = 10'000'000;
    constexpr double kStep = 1e-4;
    NoiseBulk::Prepare();
    const auto version = static_cast<std::int32_t>(state.range(0));
    std::vector<double> t(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i) t[i] = static_cast<double>(i) * kStep;
    std::vector<double> value(kSamples);
    const Line line{0, kPoint, kPoint, Axis::X};
    const auto half = [&](std::size_t begin, std::size_t end) {
        NoiseBulk::ExactRow(Function::Noise, version, line,
                            std::span<const double>(t).subspan(begin, end - begin),
                            std::span<double>(value).subspan(begin, end - begin));
    };
    for (auto _ : state) {
        std::jthread helper(half, kSamples / 2, kSamples);
        half(0, kSamples / 2);
        helper.join();
        benchmark::DoNotOptimize(value.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSamples));
}

BENCHMARK(BM_ExactRowOfTenMillionOnTwoThreads)
    ->ArgNames({"version"})
    ->Arg(NoiseUnit::kImprovedVersion)
    ->Arg(NoiseUnit::kLatticeVersion)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The plane z = kPoint over x in [0, 6.7) and y in [0, 3.93), each row a line
// along x. The rows are dealt alternately to `threads` threads (those beyond
// the first started per plane, the first the calling thread).
std::vector<double> PlaneColumns() {
    std::vector<double> x(kPlaneWidth);
    for (int i = 0; i < kPlaneWidth; ++i) x[i] = i * kPlaneStep;
    return x;
}

template <typename Row>
void EvaluatePlane(int threads, const Row& row) {
    const auto rows = [&](int first) {
        for (int r = first; r < kPlaneHeight; r += threads)
            row(r, Line{0, r * kPlaneStep, kPoint, Axis::X});
    };
    std::vector<std::jthread> helpers;
    for (int first = 1; first < threads; ++first) helpers.emplace_back(rows, first);
    rows(0);
}

// Each row binned against the 255 boundaries k / 256 of a 256-colour map,
// with its lowest and highest. The CPU time is that of the whole process,
// all threads together.
void BM_PlaneOfOctaveNoise(benchmark::State& state) {
    NoiseBulk::Prepare();
    const auto version = static_cast<std::int32_t>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const std::vector<double> x = PlaneColumns();
    std::array<double, 255> boundaries;
    for (int k = 0; k < 255; ++k) boundaries[k] = (k + 1) / 256.0;
    std::vector<std::uint16_t> bins(std::size_t{kPlaneWidth} * kPlaneHeight);
    for (auto _ : state) {
        EvaluatePlane(threads, [&](int row, const Line& line) {
            const std::span<std::uint16_t> out(bins.data() + std::size_t{kPlaneWidth} * row,
                                               kPlaneWidth);
            benchmark::DoNotOptimize(NoiseBulk::BinRowWithExtremes(Function::OctaveNoise, version,
                                                                   line, x, boundaries, out));
        });
    }
    state.SetItemsProcessed(state.iterations() * kPlaneWidth * kPlaneHeight);
    SetInstructionSetLabel(state);
}

void PlaneArguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"version", "threads"});
    b->Args({NoiseUnit::kImprovedVersion, 2});
    b->Args({NoiseUnit::kLatticeVersion, 2});
    b->Args({NoiseUnit::kImprovedVersion, 1});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

BENCHMARK(BM_PlaneOfOctaveNoise)->Apply(PlaneArguments);

// The same plane's exact values (NoiseBulk::ExactRow), and its exact
// gradients (NoiseBulk::GradientRow, three doubles a sample), row by row.
template <typename Sample, auto EvaluateRow>
void ExactPlaneOfOctaveNoise(benchmark::State& state) {
    NoiseBulk::Prepare();
    const auto version = static_cast<std::int32_t>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const std::vector<double> x = PlaneColumns();
    std::vector<Sample> samples(std::size_t{kPlaneWidth} * kPlaneHeight);
    for (auto _ : state) {
        EvaluatePlane(threads, [&](int row, const Line& line) {
            EvaluateRow(Function::OctaveNoise, version, line, x,
                        std::span(samples).subspan(std::size_t{kPlaneWidth} * row, kPlaneWidth));
        });
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetItemsProcessed(state.iterations() * kPlaneWidth * kPlaneHeight);
}

void BM_ExactValuePlaneOfOctaveNoise(benchmark::State& state) {
    ExactPlaneOfOctaveNoise<double, NoiseBulk::ExactRow>(state);
}

void BM_GradientPlaneOfOctaveNoise(benchmark::State& state) {
    ExactPlaneOfOctaveNoise<NoiseUnit::Gradient, NoiseBulk::GradientRow>(state);
}

// The fast gradients with their bounds (NoiseBulk::FastGradientRow), the
// pass the slope and relief pictures and the normal maps are decided on.
void FastGradientsOfRow(Function function, std::int32_t version, const Line& line,
                        std::span<const double> t, std::span<NoiseUnit::Gradient> out) {
    thread_local std::vector<double> bounds;
    bounds.resize(t.size());
    NoiseBulk::FastGradientRow(function, version, line, t, out, bounds);
}

void BM_FastGradientPlaneOfOctaveNoise(benchmark::State& state) {
    ExactPlaneOfOctaveNoise<NoiseUnit::Gradient, FastGradientsOfRow>(state);
    SetInstructionSetLabel(state);
}

BENCHMARK(BM_ExactValuePlaneOfOctaveNoise)->Apply(PlaneArguments);
BENCHMARK(BM_GradientPlaneOfOctaveNoise)->Apply(PlaneArguments);
BENCHMARK(BM_FastGradientPlaneOfOctaveNoise)->Apply(PlaneArguments);

}  // namespace
