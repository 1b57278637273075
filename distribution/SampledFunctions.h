#pragma once

// The six functions whose distribution over a period the tool samples, each
// with the bins its values are counted in.

#include <array>
#include <cstdint>
#include <string_view>

#include "NoiseBulk.h"
#include "RowTally.h"

namespace Distribution {

struct SampledFunction {
    std::string_view name;  // as the table names it: Perlin, pPerlin, noise2002, ...
    NoiseBulk::Function function;
    std::int32_t version;
    NoiseBulk::EqualBins bins;
};

inline constexpr int kSampledFunctionCount = 6;
const std::array<SampledFunction, kSampledFunctionCount>& SampledFunctions();

// The function of that name; std::invalid_argument for an unknown one.
const SampledFunction& SampledFunctionNamed(std::string_view name);

}  // namespace Distribution
