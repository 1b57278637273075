/*
 * Turns moment rows into sealed text and back. Writing appends a checksum line to the table text;
 * reading splits the text at its last line, recomputes that line from the bytes above it, and
 * parses and judges the rows once the two agree.
 */
#include "ExactMomentsFile.h"

#include <stdexcept>
#include <string_view>

#include "Checksum.h"
#include "ExactMoments.h"

namespace Distribution {

namespace {

constexpr std::string_view kChecksumTag = "# xxh3 ";

std::string ChecksumLine(std::string_view rows) {
    Platform::Checksum sum;
    sum.Add(rows);
    return std::string(kChecksumTag) + sum.Hex() + "\n";
}

}  // namespace

std::string ExactMomentsText(const std::vector<TableRow>& rows) {
    const std::string table = TableText(rows);
    return table + ChecksumLine(table);
}

std::vector<TableRow> ParseExactMoments(const std::string& text) {
    if (text.empty() || text.back() != '\n') throw std::runtime_error("its last line is cut short");
    // The start of the last line: the checksum line.
    const std::size_t last = text.rfind('\n', text.size() - 2) + 1;
    // With no earlier newline rfind gives npos, which plus 1 wraps to 0: the table is then empty
    // and the whole text is the last line.
    const std::string_view table = std::string_view(text).substr(0, last);
    const std::string_view line = std::string_view(text).substr(last);
    if (line.substr(0, kChecksumTag.size()) != kChecksumTag)
        throw std::runtime_error("no checksum line at its end");
    if (line != ChecksumLine(table))
        throw std::runtime_error("its checksum does not match its rows");
    std::vector<TableRow> rows = ParseTable(std::string(table));
    if (const std::string fault = ExactRowsFault(rows); !fault.empty())
        throw std::runtime_error(fault);
    return rows;
}

}  // namespace Distribution
