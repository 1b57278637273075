/*
 * Turns rows into tab-separated text and back, and merges new rows into a table file. The file
 * merge runs through the other three functions: the old text is parsed, combined with the fresh
 * rows and written out again in full. Writer and parser share one header and column order, so both
 * must change together.
 */
#include "LipschitzTable.h"

#include <sstream>

#include "TableLines.h"

namespace Extremes {

namespace {

constexpr const char* kHeader = "function\tdomain\tlower\tupper\tx\ty\tz\tnorm\tstatus";

}  // namespace

std::string LipschitzTableText(const std::vector<LipschitzRow>& rows) {
    std::string text = std::string(kHeader) + "\n";
    for (const LipschitzRow& r : rows) {
        text += r.function + "\t" + r.domain;
        text += TableLines::NumberFields({r.lower, r.upper, r.x, r.y, r.z, r.norm});
        text += r.verified ? "\tverified\n" : "\tunverified\n";
    }
    return text;
}

std::vector<LipschitzRow> MergedLipschitzTable(const std::vector<LipschitzRow>& existing,
                                               const std::vector<LipschitzRow>& fresh) {
    return TableLines::Merged(existing, fresh, [](const LipschitzRow& a, const LipschitzRow& b) {
        return a.function == b.function && a.domain == b.domain;
    });
}

std::vector<LipschitzRow> ParseLipschitzTable(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::vector<LipschitzRow> rows;
    // The header must match exactly, so text with other columns is never read by position.
    if (!std::getline(in, line) || line != kHeader) return {};
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = TableLines::Fields(line);
        // One bad line discards the rows already read too, so a caller never gets part of a table.
        if (fields.size() != 9) return {};
        // Any status other than "verified" reads as unverified.
        LipschitzRow row{fields[0], fields[1], 0, 0, 0, 0, 0, 0, fields[8] == "verified"};
        if (!TableLines::ReadNumbers(fields, 2,
                                     {&row.lower, &row.upper, &row.x, &row.y, &row.z, &row.norm}))
            return {};
        rows.push_back(row);
    }
    return rows;
}

void MergeIntoLipschitzFile(const std::string& path, const std::vector<LipschitzRow>& rows) {
    const std::string header = LipschitzTableText({});
    TableLines::MergeIntoFile(
        path, header, "a Lipschitz table of this tool",
        [&](const std::string& text) {
            // A table without rows parses as empty, just as a malformed one does, so the length
            // test admits an empty or header-only file.
            return !ParseLipschitzTable(text).empty() || text.size() <= header.size();
        },
        [&](const std::string& text) {
            return LipschitzTableText(MergedLipschitzTable(ParseLipschitzTable(text), rows));
        });
}

}  // namespace Extremes
