#pragma once

// Shared by the bulk tests: rows worth checking, the exact oracle one noise
// unit call at a time (values and gradients), and a fixture that runs a test on one instruction
// set.

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NoiseBulk.h"
#include "NoiseGradient.h"
#include "NoiseUnit.h"

namespace BulkTesting {

using NoiseBulk::Axis;
using NoiseBulk::Function;
using NoiseBulk::Line;

inline constexpr std::int32_t kImproved = NoiseUnit::kImprovedVersion;
inline constexpr std::int32_t kLattice = NoiseUnit::kLatticeVersion;

struct LinePoint {
    double x, y, z;
};

inline LinePoint PointAt(const Line& line, double t) {
    return {line.axis == Axis::X ? t : line.x, line.axis == Axis::Y ? t : line.y,
            line.axis == Axis::Z ? t : line.z};
}

inline double Exact(Function function, std::int32_t version, const Line& line, double t) {
    const auto [x, y, z] = PointAt(line, t);
    switch (function) {
        case Function::Perlin:
            return NoiseUnit::Perlin(x, y, z);
        case Function::pPerlin:
            return NoiseUnit::pPerlin(x, y, z);
        case Function::Noise:
            return NoiseUnit::noiseOf(version, x, y, z);
        default:
            return NoiseUnit::opnoiseOf(version, 5, 0.5, x, y, z);
    }
}

inline NoiseUnit::Gradient ExactGradient(Function function, std::int32_t version, const Line& line,
                                         double t) {
    const auto [x, y, z] = PointAt(line, t);
    switch (function) {
        case Function::Perlin:
            return NoiseUnit::PerlinGradient(x, y, z);
        case Function::pPerlin:
            return NoiseUnit::pPerlinGradient(x, y, z);
        case Function::Noise:
            return NoiseUnit::noiseGradientOf(version, x, y, z);
        default:
            return NoiseUnit::opnoiseGradientOf(version, 5, 0.5, x, y, z);
    }
}

inline std::string FunctionName(Function function) {
    switch (function) {
        case Function::Perlin:
            return "Perlin";
        case Function::pPerlin:
            return "pPerlin";
        case Function::Noise:
            return "noise";
        default:
            return "opnoise";
    }
}

// t from `from` in `count` steps of `step`, accumulated by addition.
inline std::vector<double> Steps(double from, double step, int count) {
    std::vector<double> t;
    for (double v = from; static_cast<int>(t.size()) < count; v += step) t.push_back(v);
    return t;
}

// Runs each test once per instruction set that this processor supports and
// that the library was built for, restoring the run-time choice afterwards.
class OnEachInstructionSet : public ::testing::TestWithParam<std::int64_t> {
  protected:
    static void SetUpTestSuite() { NoiseBulk::Prepare(); }
    void SetUp() override { hwy::SetSupportedTargetsForTest(GetParam()); }
    void TearDown() override { hwy::SetSupportedTargetsForTest(0); }
};

inline std::string InstructionSetName(const ::testing::TestParamInfo<std::int64_t>& info) {
    return hwy::TargetName(info.param);
}

}  // namespace BulkTesting
