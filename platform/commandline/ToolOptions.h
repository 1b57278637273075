#pragma once

// The options of a command-line tool: "--name value" pairs, and the thread
// count the tools share.

#include <functional>
#include <string>

namespace Platform {

// Hands each "--name value" pair of the command line, in order, to `apply`,
// which returns false for a name it does not know. --help or -h in a name's
// place prints `usage` and ends the program with status 0. Throws
// std::invalid_argument for a name with no value after it or one `apply` does
// not know.
void ForEachOption(
    int argc, char** argv, const char* usage,
    const std::function<bool(const std::string& name, const std::string& value)>& apply);

// The value of --threads: a whole number of at least 1.
int ThreadCount(const std::string& value);

// One thread per core, at least one where the count is not known.
int DefaultThreadCount();

}  // namespace Platform
