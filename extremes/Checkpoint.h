#pragma once

// The tool's checkpoint: the state of every job it has started, one line per
// job, so that a stopped run resumes where it was. Written to a new file that
// then replaces the old one, so a crash mid-write leaves the previous state.
// Each line carries its job's key and a checksum: a line is evidence of a
// state, and one that fails its checksum or does not parse is refused and its
// job run again rather than trusted.

#include <map>
#include <string>
#include <vector>

#include "SearchJob.h"

namespace Extremes {

using JobStates = std::map<std::string, JobState>;  // by JobSpec::Key()

// The states in the file; empty when there is none. A file that is not a
// checkpoint of this version of the tool is an error (std::runtime_error with
// the reason). A refused line is left out, and `refused` gets a message that
// names the file and the line.
JobStates LoadCheckpoint(const std::string& path, std::vector<std::string>* refused = nullptr);

void SaveCheckpoint(const std::string& path, const JobStates& states);

}  // namespace Extremes
