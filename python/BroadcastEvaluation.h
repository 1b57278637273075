#pragma once

// Exact noise values over the broadcast of three strided arrays of
// coordinates, as NumPy lays them out, written into a C-ordered result. Rows
// along which only one coordinate varies (a line, as x = linspace(...) with y
// and z fixed) go through the bulk evaluator's exact rows; other rows are
// evaluated point by point with the same noise unit calls, so the values are
// the same bits either way. Large results are shared among threads.
//
// Knows nothing of Python: the module turns arrays into these views and the
// fault into an exception.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "NoiseBulk.h"

namespace NoisePython {

// What to evaluate: the function, the version of noise and opnoise, and the
// octave count and persistence of opnoise (which the noise unit clamps).
struct Evaluation {
    NoiseBulk::Function function;
    std::int32_t version;
    std::int32_t octaves;
    double persistence;
};

// One coordinate array seen in the result's shape: its first element and its
// step in elements along each axis of the result (0 along a broadcast axis).
struct StridedCoordinates {
    const double* data;
    std::vector<std::ptrdiff_t> strides;
};

// The first fault in C order: the flat index of its element and the noise
// unit's message.
struct EvaluationFault {
    std::size_t index;
    std::string message;
};

// One value by the noise unit's own functions; throws its faults.
double EvaluatePoint(const Evaluation&, double x, double y, double z);

// Fills `out` (C order, the product of `shape` long) and returns nothing, or
// returns the first fault, after which `out` holds no meaningful values. Up to
// `threads` threads share the work, the calling thread among them. Call
// NoiseBulk::Prepare() once before the first call.
std::optional<EvaluationFault> EvaluateBroadcast(const Evaluation&,
                                                 std::span<const std::size_t> shape,
                                                 const std::array<StridedCoordinates, 3>& xyz,
                                                 double* out, unsigned threads);

}  // namespace NoisePython
