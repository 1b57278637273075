// Exact values and gradients of a row, one noise unit call per sample.

#include <cassert>

#include "ExactValue.h"
#include "NoiseBulk.h"

namespace NoiseBulk {

void ExactRow(Function function, std::int32_t version, const Line& line, std::span<const double> t,
              std::span<double> out) {
    assert(out.size() == t.size());
    for (std::size_t i = 0; i < t.size(); ++i)
        out[i] = ExactValue(function, version, PointOf(line, t[i]));
}

void GradientRow(Function function, std::int32_t version, const Line& line,
                 std::span<const double> t, std::span<NoiseUnit::Gradient> out) {
    assert(out.size() == t.size());
    for (std::size_t i = 0; i < t.size(); ++i)
        out[i] = ExactGradient(function, version, PointOf(line, t[i]));
}

void Prepare() {
    NoiseUnit::pPerlin(0.0, 0.0, 0.0);
    NoiseUnit::noise(0.0, 0.0, 0.0);
    // The first call chooses the instruction set; made here, before any
    // worker thread calls.
    InstructionSet();
}

}  // namespace NoiseBulk
