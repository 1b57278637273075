#pragma once

// The sampling tool's checkpoint: for each function the passes done and the
// replicate tallies, so that a stopped run resumes where it was. Written to a
// new file that then replaces the old one, so a crash mid-write leaves the
// previous state.

#include <cstdint>
#include <map>
#include <string>

#include "Replicates.h"

namespace Distribution {

struct SamplingProgress {
    std::uint64_t passes = 0;
    Replicates samples;
};

using SamplingStates = std::map<std::string, SamplingProgress>;  // by function name

// The states in the file; empty when there is none. A file that is not such
// a checkpoint is an error (std::runtime_error with the reason).
SamplingStates LoadTallies(const std::string& path);

void SaveTallies(const std::string& path, const SamplingStates& states);

}  // namespace Distribution
