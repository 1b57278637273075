#pragma once

// The file that keeps the exact moments between runs (--exact): the table of
// their rows and a last line with the checksum of the lines above it. The
// checks of ExactRowsFault cannot see a changed digit that stays in range;
// the checksum can.

#include <string>
#include <vector>

#include "DistributionTable.h"

namespace Distribution {

// TableText of the rows, then "# xxh3 " and the checksum (XXH3, 64 bits, in
// hexadecimal) of every byte before that line.
std::string ExactMomentsText(const std::vector<TableRow>& rows);

// The rows of such a text; std::runtime_error saying what is wrong when it is
// cut short, has no checksum line, its checksum does not match, or its rows
// are not the exact moments (ExactRowsFault).
std::vector<TableRow> ParseExactMoments(const std::string& text);

}  // namespace Distribution
