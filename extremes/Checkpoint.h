#pragma once

// The tool's checkpoint: the state of every job it has started, one line per
// job, so that a stopped run resumes where it was. Written to a new file that
// then replaces the old one, so a crash mid-write leaves the previous state.

#include <map>
#include <string>

#include "SearchJob.h"

namespace Extremes {

using JobStates = std::map<std::string, JobState>;  // by JobSpec::Key()

// The states in the file; empty when there is none. A file that is not a
// checkpoint of this tool is an error (std::runtime_error with the reason).
JobStates LoadCheckpoint(const std::string& path);

void SaveCheckpoint(const std::string& path, const JobStates& states);

}  // namespace Extremes
