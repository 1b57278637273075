#pragma once

// The text of the tools' tables (the extremes and the Lipschitz table): a
// header line, then a row a line, its fields between tabs, numbers as C99
// hexadecimal floats that read back bit for bit; and the file that several
// runs update: each update reads the table, merges its rows in and replaces
// the file, all under the table's lock, so that runs writing into one table
// at once each land their rows.

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace Extremes::TableLines {

// The fields of a line between tabs, an empty one wherever two tabs meet or
// the line ends in a tab.
std::vector<std::string> Fields(const std::string& line);

// Reads `numbers` in order from the fields from `first` on; false unless each
// field is wholly a number.
bool ReadNumbers(const std::vector<std::string>& fields, std::size_t first,
                 std::initializer_list<double*> numbers);

// Each value as a tab and its hexadecimal float.
std::string NumberFields(std::initializer_list<double> values);

// The rows already there, each replaced by a fresh row that `same` matches,
// then the other fresh rows. A fresh row that is not verified is left out and
// the row it would replace is kept.
template <typename Row, typename Same>
std::vector<Row> Merged(const std::vector<Row>& existing, const std::vector<Row>& fresh,
                        Same same) {
    std::vector<Row> rows = existing;
    for (const Row& row : fresh) {
        if (!row.verified) continue;
        const auto old =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return same(r, row); });
        if (old != rows.end())
            *old = row;
        else
            rows.push_back(row);
    }
    return rows;
}

// Replaces the table at `path` by `merged` of its text ("" where there is no
// file), atomically and under the table's lock. Only an empty file, or one
// that starts with `headerLine` and of which `isTable` accepts the text, is a
// table: any other file, even of one line, is left as it is, with
// std::runtime_error "PATH is not KIND". A stream (standard output, a device)
// gets merged("") without a lock.
void MergeIntoFile(const std::string& path, const std::string& headerLine, const std::string& kind,
                   const std::function<bool(const std::string&)>& isTable,
                   const std::function<std::string(const std::string&)>& merged);

}  // namespace Extremes::TableLines
