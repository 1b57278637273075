// The study window's export, without a window: a seamless tile of
// opnoise(5, 0.5, ...) on two threads, from the request to the committed file;
// and 16-bit normal maps of noise and opnoise on two threads and on all.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "NoiseBulk.h"
#include "PlaneExport.h"

namespace {

// Thread count of all the tile runs and of the first four normal map runs.
constexpr int kThreads = 2;

// Arguments: the side in samples, the version, the format.
void ExportTile(benchmark::State& state) {
    // Done before the timed loop, so that the noise unit's first calls and the choice of
    // instruction set do not count in the measured time.
    NoiseBulk::Prepare();
    // Deletes itself and the exported file when the function returns, so it has to outlive both
    // the loop and the reading of the file's size.
    const QTemporaryDir dir;
    Study::ExportRequest request;
    request.format = static_cast<Study::ExportFormat>(state.range(2));
    request.function = Study::Function::OctaveNoise;
    request.version = static_cast<std::int32_t>(state.range(1));
    request.plane = Study::Plane::XY;
    request.point = Study::Point{1.53431, 1.53431, 1.53431};
    const int side = static_cast<int>(state.range(0));
    request.grid = Study::SeamlessGrid(side, side);
    // One name without a suffix serves all three formats, as the format is set in the request
    // alone.
    request.path = dir.filePath(QStringLiteral("tile"));
    request.threads = kThreads;
    for (auto _ : state) {
        const Study::ExportResult result = Study::RunExport(request);
        // SkipWithError only marks the run as failed; the break is what leaves the loop.
        if (result.outcome != Study::ExportOutcome::Written) {
            state.SkipWithError(result.message.toStdString().c_str());
            break;
        }
    }
    // Read after the loop, outside the timing, in units of 10^6 bytes: 33,554,432 bytes show as
    // about 33.55.
    state.counters["file MB"] = static_cast<double>(QFileInfo(request.path).size()) / 1e6;
}

// Benchmark arguments are integers, so the formats are passed as numbers and cast back to the enum
// in ExportTile.
constexpr int kHeightMap = static_cast<int>(Study::ExportFormat::HeightMap);
constexpr int kPicture = static_cast<int>(Study::ExportFormat::Picture);
constexpr int kValues = static_cast<int>(Study::ExportFormat::Values);

// Each row is timed over a single export. The wall clock gives the main figure, and the CPU time
// covers the whole process, the export's worker threads included.
BENCHMARK(ExportTile)
    ->ArgNames({"side", "version", "format"})
    ->Args({4096, 2002, kHeightMap})
    ->Args({4096, 1985, kHeightMap})
    ->Args({4096, 2002, kPicture})
    ->Args({1024, 2002, kValues})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);

// Arguments: the function (0 noise, 1 opnoise), the version, the threads (0:
// one per core). A seamless tile of 4096 × 4096 normals, 16 bits a component.
void ExportNormalMap(benchmark::State& state) {
    NoiseBulk::Prepare();
    const QTemporaryDir dir;
    Study::ExportRequest request;
    request.format = Study::ExportFormat::NormalMap;
    // Only 1 selects the octave sum; any other number gives plain noise.
    request.function = state.range(0) == 1 ? Study::Function::OctaveNoise : Study::Function::Noise;
    request.version = static_cast<std::int32_t>(state.range(1));
    request.plane = Study::Plane::XY;
    request.point = Study::Point{1.53431, 1.53431, 1.53431};
    request.grid = Study::SeamlessGrid(4096, 4096);
    request.normal = {16, Study::GreenAxis::Up, 1.0};
    request.path = dir.filePath(QStringLiteral("normals.png"));
    request.threads = static_cast<int>(state.range(2));
    for (auto _ : state) {
        const Study::ExportResult result = Study::RunExport(request);
        if (result.outcome != Study::ExportOutcome::Written) {
            state.SkipWithError(result.message.toStdString().c_str());
            break;
        }
    }
    state.counters["file MB"] = static_cast<double>(QFileInfo(request.path).size()) / 1e6;
}

// Selectors for the first argument, not amounts: kOctaves is the 1 that ExportNormalMap tests for,
// not a number of octaves.
constexpr int kNoise = 0;
constexpr int kOctaves = 1;
constexpr int kAllCores = 0;

BENCHMARK(ExportNormalMap)
    ->ArgNames({"opnoise", "version", "threads"})
    ->Args({kNoise, 2002, kThreads})
    ->Args({kOctaves, 2002, kThreads})
    ->Args({kNoise, 1985, kThreads})
    ->Args({kOctaves, 1985, kThreads})
    ->Args({kNoise, 2002, kAllCores})
    ->Args({kOctaves, 2002, kAllCores})
    ->Args({kNoise, 1985, kAllCores})
    ->Args({kOctaves, 1985, kAllCores})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);

}  // namespace

// The library's own main creates no Qt application object, so these exports run without one.
BENCHMARK_MAIN();
