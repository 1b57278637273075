#pragma once

// The checkpoint of extremes-lipschitz: the state of every job it has
// started, one line per job, keyed by NormJobSpec::Key() and sealed with a
// checksum, in the format of the extremes tool's checkpoint (Checkpoint.h):
// a line that fails its checksum or does not parse is refused, naming the
// file and the line, and its job is run again. Written atomically.

#include <map>
#include <string>
#include <vector>

#include "LipschitzSearch.h"

namespace Extremes {

using NormJobStates = std::map<std::string, NormJobState>;  // by NormJobSpec::Key()

// The states in the file; empty when there is none. A file that is not a
// checkpoint of this version of the tool is an error (std::runtime_error).
NormJobStates LoadNormCheckpoint(const std::string& path, std::vector<std::string>* refused);

void SaveNormCheckpoint(const std::string& path, const NormJobStates& states);

}  // namespace Extremes
