#pragma once

// The table of certified extremes as a file that several runs may update: each
// update reads the table, merges its rows in and replaces the file, all under
// the table's lock, so that runs writing into one table at once each land
// their rows. A stream (standard output, a device) gets the run's rows alone.

#include <string>
#include <vector>

#include "TableRows.h"

namespace Extremes {

// Merges `rows` into the table at `path` (MergedTable) and writes it back
// atomically; std::runtime_error when the file is not such a table, when the
// lock cannot be had, or when a write fails.
void MergeIntoTableFile(const std::string& path, const std::vector<TableRow>& rows);

}  // namespace Extremes
