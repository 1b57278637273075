#pragma once

// Exact noise values, or exact gradients, over the broadcast of three strided
// arrays of coordinates, as NumPy lays them out, written into a C-ordered
// result. Rows along which only one coordinate varies (a line, as
// x = linspace(...) with y and z fixed) go through the bulk evaluator's exact
// rows; other rows are evaluated point by point with the same noise unit
// calls, so the results are the same bits either way. Large results are
// shared among threads.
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
#include "NoiseGradient.h"

namespace NoisePython {

// What is computed at each point: the value, one double, or the gradient, the
// three doubles of its partial derivatives along x, y and z.
enum class Quantity { Value, Gradient };

// What to evaluate: the function, the version of noise and opnoise, the
// octave count and persistence of opnoise (which the noise unit clamps), and
// whether values or gradients.
struct Evaluation {
    NoiseBulk::Function function;
    std::int32_t version;
    std::int32_t octaves;
    double persistence;
    Quantity quantity;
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

// One value, and one gradient, by the noise unit's own functions; throws its
// faults. Each ignores the evaluation's quantity.
double EvaluatePoint(const Evaluation&, double x, double y, double z);
NoiseUnit::Gradient GradientAtPoint(const Evaluation&, double x, double y, double z);

// Fills `out` (C order, the product of `shape` values long, or three times
// that for gradients, each point's three components in a row) and returns
// nothing, or returns the first fault, after which `out` holds no meaningful
// values. Up to `threads` threads share the work, the calling thread among
// them, so that one thread starts none. Throws EvaluationStopped when
// `stopRequested` says so, after every thread has ended. Call
// NoiseBulk::Prepare() once before the first call.
std::optional<EvaluationFault> EvaluateBroadcast(const Evaluation&,
                                                 std::span<const std::size_t> shape,
                                                 const std::array<StridedCoordinates, 3>& xyz,
                                                 double* out, unsigned threads,
                                                 const StopRequest& stopRequested);

}  // namespace NoisePython
