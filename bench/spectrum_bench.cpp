// The power spectrum of a 1024 x 1024 plane on two threads: the transform
// alone, and with the sampling of one period of the octave sum before it.

#include <benchmark/benchmark.h>

#include <vector>

#include "ApproximateRow.h"
#include "PowerSpectrum.h"
#include "SpectrumPlan.h"

namespace {

constexpr int kSize = 1024;
constexpr int kThreads = 2;

Spectrum::SampleGrid SampledPeriod(NoiseBulk::Function function) {
    // Cell numbers repeat every 256 units, and the octaves, at doubled frequencies, repeat within
    // that length too, so a 256 x 256 square holds a full period.
    const Spectrum::SpectrumPlan plan = Spectrum::PlanFor(0, 0, 256, 256, kSize);
    std::vector<double> t(kSize);
    for (int i = 0; i < kSize; ++i) t[i] = i * plan.spacing;
    // The callback may run on several threads: it only reads plan and t, and writes to the row it
    // is given.
    return *Spectrum::SampleRows(plan, kThreads, [&](int row, std::span<double> out) {
        const NoiseBulk::Line line{0, row * plan.spacing, 1.53431, NoiseBulk::Axis::X};
        NoiseBulk::ApproximateRow(function, 2002, line, t, out);
    });
}

void BM_SpectrumTransform(benchmark::State& state) {
    NoiseBulk::Prepare();
    // Sampled once before the loop, so only the transform is timed. A full period continues
    // without a jump at its edges, so no window function is needed.
    const Spectrum::SampleGrid grid = SampledPeriod(NoiseBulk::Function::OctaveNoise);
    for (auto _ : state)
        benchmark::DoNotOptimize(Spectrum::ComputeSpectrum(grid, Spectrum::Window::None, kThreads));
}
BENCHMARK(BM_SpectrumTransform)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Sampling sits inside the loop here; for OctaveNoise, the time beyond BM_SpectrumTransform is the
// cost of sampling.
void BM_SpectrumOfNoisePlane(benchmark::State& state) {
    NoiseBulk::Prepare();
    const auto function = static_cast<NoiseBulk::Function>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Spectrum::ComputeSpectrum(SampledPeriod(function), Spectrum::Window::None, kThreads));
}
BENCHMARK(BM_SpectrumOfNoisePlane)
    ->ArgName("function")
    ->Arg(static_cast<int>(NoiseBulk::Function::Noise))
    ->Arg(static_cast<int>(NoiseBulk::Function::OctaveNoise))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
