#pragma once

// Writes a plane of one function and version (or the difference of the two
// versions) to a file: a picture in the window's colours, a 16-bit grey
// height map, a normal map (all PNG) or tab-separated values. The rows are computed by the bulk
// evaluator on several threads, a band at a time, and handed in order to the file's encoder; the
// file is written through QSaveFile, so it appears complete or not at all: a failed write, a fault
// of the noise and a cancel all leave the file that was there before (or none) untouched. No
// widgets: the study window's export dialog runs this off its thread, tests and benchmarks call it
// directly.

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "ExportGrid.h"
#include "NoiseFunction.h"
#include "NormalEncoding.h"

namespace Study {

enum class ExportFormat { Picture, HeightMap, Values, NormalMap };

// The largest width and height a file may have.
inline constexpr int kMaxExportSide = 16384;

struct ExportRequest {
    ExportFormat format = ExportFormat::HeightMap;
    Function function = Function::Noise;
    std::int32_t version = kImprovedVersion;
    // The difference d = 2002 − 1985 instead of one version: a height map
    // of (d + 1) / 2 (and the normals of that height), values of d, a
    // picture in the diverging map.
    bool difference = false;
    // The picture's colours: the map spans colourLow to colourHigh, as the
    // window shows it (fixed: [0, 1], for a difference [-1, 1]; or fitted).
    double colourLow = 0.0, colourHigh = 1.0;
    bool coloursFitted = false;
    NormalMapSettings normal;  // a normal map's depth, green and height scale
    Plane plane = Plane::XY;
    Point point{};  // the plane goes through it
    ExportGrid grid;
    QString path;
    int threads = 0;  // 0: one per core
};

// What a file records about itself, in order: the PNG text chunks and the
// header lines of the values.
using ExportMetadata = std::vector<std::pair<QString, QString>>;
ExportMetadata MetadataOf(const ExportRequest& request);

// The value a request exports at each sample of a row: the version's exact
// value, or the exact difference 2002 − 1985.
void ExportedRow(const ExportRequest& request, const Line& line, std::span<const double> across,
                 std::span<double> values);

// The slopes along the plane's axes (u across, w up) of the value a height
// map of the request stores, from the exact gradients: the version's, or
// half the difference 2002 − 1985 of both, as the height map stores (d + 1) / 2.
struct PlaneSlope {
    double across, up;
};
void ExportedSlopeRow(const ExportRequest& request, const Line& line,
                      std::span<const double> across, std::span<PlaneSlope> slopes);

// The red, green and blue levels of a normal map's row, each sample's
// NormalLevels of its ExportedSlopeRow slopes: decided on the bulk
// evaluator's fast gradients where their bound leaves no level open, from the
// exact gradients at the other samples. Returns how many samples took the
// exact gradient.
std::size_t ExportedNormalRow(const ExportRequest& request, const Line& line,
                              std::span<const double> across,
                              std::span<std::array<std::uint16_t, 3>> levels);

enum class ExportOutcome { Written, Cancelled, Failed };

struct ExportResult {
    ExportOutcome outcome = ExportOutcome::Failed;
    QString message;  // why it failed, as the user is told
};

struct ExportControl {
    // Called on the exporting thread after each band of rows.
    std::function<void(int rowsDone, int rows)> progress;
    // Asked from any of the exporting threads; true abandons the export.
    std::function<bool()> cancelled;
};

// Runs the export on the calling thread and the threads it starts. The 1985
// tables must be filled first (NoiseBulk::Prepare, on the UI thread).
ExportResult RunExport(const ExportRequest& request, const ExportControl& control = {});

}  // namespace Study
