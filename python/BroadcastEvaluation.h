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
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// Asked on the calling thread, between blocks of work and while it waits for
// the other threads, whether to stop (the module runs Python's signal
// handlers there); true stops every thread after its current block.
using StopRequest = std::function<bool()>;

// How often the calling thread asks: often enough that a stop takes effect
// well within a fifth of a second, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kStopRequestInterval{20};

// Thrown by EvaluateBroadcast once every thread has stopped on a request.
struct EvaluationStopped {};

// One value by the noise unit's own functions; throws its faults.
double EvaluatePoint(const Evaluation&, double x, double y, double z);

// Fills `out` (C order, the product of `shape` long) and returns nothing, or
// returns the first fault, after which `out` holds no meaningful values. Up to
// `threads` threads share the work, the calling thread among them, so that
// one thread starts none. Throws EvaluationStopped when `stopRequested` says
// so, after every thread has ended. Call NoiseBulk::Prepare() once before the
// first call.
std::optional<EvaluationFault> EvaluateBroadcast(const Evaluation&,
                                                 std::span<const std::size_t> shape,
                                                 const std::array<StridedCoordinates, 3>& xyz,
                                                 double* out, unsigned threads,
                                                 const StopRequest& stopRequested);

}  // namespace NoisePython
