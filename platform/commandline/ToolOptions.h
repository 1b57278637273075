#pragma once

// The options of a command-line tool: "--name value" pairs, the numbers they
// take, and the thread count the tools share. A value is read whole: a number
// followed by anything, a sign where none belongs or a number out of range is
// refused with a message that names the option and what it takes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// Hands each "--name value" pair of the command line, in order, to `apply`,
// which returns false for a name it does not know. --help or -h in a name's
// place prints `usage` and ends the program with status 0. Throws
// std::invalid_argument for a name with no value after it or one `apply` does
// not know.
void ForEachOption(
    int argc, char** argv, const char* usage,
    const std::function<bool(const std::string& name, const std::string& value)>& apply);

// `text` as a whole number from `lowest` to `highest` (decimal digits, a
// minus sign only where `lowest` is negative); otherwise std::invalid_argument
// "--passes: '-1' is not a whole number from 0 to 1000000".
std::int64_t WholeNumber(const std::string& option, const std::string& text, std::int64_t lowest,
                         std::int64_t highest);

// `text` as a finite decimal number ("0.5", "-3", "1e-3"); otherwise
// std::invalid_argument "--tails: 'x' is not a number".
double RealNumber(const std::string& option, const std::string& text);

// `text` cut at each `separator`: "1,2" is {"1", "2"}, "" is {""}.
std::vector<std::string> SplitAt(const std::string& text, char separator);

// More threads than this is a mistake, not a machine: no node has a thousand
// cores, and each thread holds its own stack and search state.
inline constexpr int kMaxThreads = 1024;

// The value of --threads: a whole number from 1 to kMaxThreads.
int ThreadCount(const std::string& value);

// One thread per core, at least one where the count is not known, at most
// kMaxThreads.
int DefaultThreadCount();

}  // namespace Platform
