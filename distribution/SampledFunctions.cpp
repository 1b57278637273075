#include "SampledFunctions.h"

#include <stdexcept>
#include <string>

#include "NoiseUnit.h"

namespace Distribution {

namespace {

using NoiseBulk::EqualBins;
using NoiseBulk::Function;
using NoiseUnit::kImprovedVersion;
using NoiseUnit::kLatticeVersion;

// The raw generators stay within [-1.04, 1.04] (their certified extremes); the
// normalized ones within [0, 1], and 1 itself is counted in a last bin of its
// own. Bins of 2^-15 and 2^-16 (3 and 1.5 in 10^5) make the quantiles'
// intervals one to three bins wide at 10^9 to 10^10 points, and keep a
// replicate's tally at half a megabyte.
constexpr EqualBins kRawBins{-1.0625, 0x1p-15, 69632};
constexpr EqualBins kUnitBins{0.0, 0x1p-16, 65537};

constexpr std::array<SampledFunction, kSampledFunctionCount> kFunctions = {{
    {"Perlin", Function::Perlin, kImprovedVersion, kRawBins},
    {"pPerlin", Function::pPerlin, kLatticeVersion, kRawBins},
    {"noise2002", Function::Noise, kImprovedVersion, kUnitBins},
    {"noise1985", Function::Noise, kLatticeVersion, kUnitBins},
    {"opnoise2002", Function::OctaveNoise, kImprovedVersion, kUnitBins},
    {"opnoise1985", Function::OctaveNoise, kLatticeVersion, kUnitBins},
}};

}  // namespace

const std::array<SampledFunction, kSampledFunctionCount>& SampledFunctions() {
    return kFunctions;
}

const SampledFunction& SampledFunctionNamed(std::string_view name) {
    for (const SampledFunction& f : kFunctions)
        if (f.name == name) return f;
    throw std::invalid_argument("unknown function " + std::string(name));
}

}  // namespace Distribution
