#pragma once

// One pass of the stratified sample of a function over the period
// [0, 256)^3. A pass adds to every replicate one row per unit square of
// (y, z), each at a random point of its square, with 256 points along x at a
// random offset and unit spacing: 256^3 points per replicate, a stratified
// sample of the whole period. Passes and replicates are independent (their
// random numbers are hashed from the function, the pass, the replicate and
// the row), so a run stopped after any whole pass is an honest sample, and a
// resumed run draws the same points as an unbroken one.

#include <atomic>
#include <cstdint>

#include "Replicates.h"
#include "SampledFunctions.h"

namespace Distribution {

inline constexpr int kReplicates = 16;
inline constexpr int kPeriod = 256;
inline constexpr std::uint64_t kPointsPerReplicatePass = std::uint64_t(kPeriod) * kPeriod * kPeriod;
inline constexpr std::uint64_t kPointsPerPass = kReplicates * kPointsPerReplicatePass;

// Adds pass `pass` of `function` to `samples` (kReplicates tallies), the
// replicates shared among `threads` threads. False, with `samples` as they
// were, when `stop` is raised before the pass is whole (within a fraction of
// a second).
bool SamplePass(const SampledFunction& function, std::uint64_t pass, int threads,
                Replicates& samples, const std::atomic<bool>* stop = nullptr);

// The uniform number in [0, 1), a multiple of 2^-32, that the pass draws for
// the given indices; exposed for the tests of independence.
double PassUniform(std::uint64_t function, std::uint64_t pass, std::uint64_t replicate,
                   std::uint64_t row, int which);

}  // namespace Distribution
