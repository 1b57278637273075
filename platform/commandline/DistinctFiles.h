#pragma once

// The files a tool writes must be distinct: a table given the checkpoint's
// name would replace the checkpoint, and two tables given one name would
// leave only the one written last.

#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Throws std::invalid_argument "--table: 'a.ck' is the file of --checkpoint"
// when two of the options name one file: the same path, another path to it or
// a link to it. An empty value (an option not given) and a stream or device
// (/dev/stdout, /dev/null), which is written in place, may repeat.
void RequireDistinctFiles(const std::vector<std::pair<std::string, std::string>>& optionFiles);

}  // namespace Platform
