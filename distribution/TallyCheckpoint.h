#pragma once

// The sampling tool's checkpoint: for each function the passes done and the
// replicate tallies, so that a stopped run resumes where it was. Written to a
// new file that then replaces the old one, so a crash mid-write leaves the
// previous state. A record is evidence, not truth: it carries a checksum of
// its line and its tallies, and one that fails it, or whose bins, replicates
// or counts are not those its function's passes give, is refused and its
// function sampled again from the first pass.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Replicates.h"

namespace Distribution {

struct SamplingProgress {
    std::uint64_t passes = 0;
    Replicates samples;
};

using SamplingStates = std::map<std::string, SamplingProgress>;  // by function name

// What a function's record must hold: its bins, its replicates, and the
// points each pass adds to every replicate.
struct TallyLayout {
    EqualBins bins;
    int replicates;
    std::uint64_t pointsPerReplicatePass;
};
using TallyLayouts = std::map<std::string, TallyLayout>;  // by function name

// The layouts of the functions the tool samples.
TallyLayouts SampledLayouts();

// The states in the file whose records match `layouts`; empty when there is
// no file. A file that is not such a checkpoint is an error
// (std::runtime_error with the reason). A refused record is left out, and
// `refused` gets a message naming the file and the record; after a record of
// unknown length nothing more is read.
SamplingStates LoadTallies(const std::string& path, const TallyLayouts& layouts,
                           std::vector<std::string>* refused = nullptr);

void SaveTallies(const std::string& path, const SamplingStates& states);

}  // namespace Distribution
