/*
 * Gives TableLines::MergeIntoFile this table's header, validity test and row merge.
 */
#include "TableFile.h"

#include "TableLines.h"

namespace Extremes {

void MergeIntoTableFile(const std::string& path, const std::vector<TableRow>& rows) {
    const std::string header = TableText({});
    TableLines::MergeIntoFile(
        path, header, "a table of this tool",
        [&](const std::string& text) {
            // No rows can mean a malformed line or a bare header; the length tells them apart.
            return !ParseTable(text).empty() || text.size() <= header.size();
        },
        [&](const std::string& text) { return TableText(MergedTable(ParseTable(text), rows)); });
}

}  // namespace Extremes
