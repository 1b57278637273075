/*
 * Splits table lines into fields, converts their numbers, and updates table files. MergeIntoFile
 * knows nothing of the rows: the caller's isTable judges the old text and merged turns it into the
 * new. The check comes before the merge, so a refused file is not written.
 */
#include "TableLines.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "AtomicFile.h"
#include "FileLock.h"
#include "RecordFields.h"

namespace Extremes::TableLines {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // After the last tab, npos - start exceeds what is left and substr stops at the end; "a\t"
        // gives "a" and "".
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

bool ReadNumbers(const std::vector<std::string>& fields, std::size_t first,
                 std::initializer_list<double*> numbers) {
    std::size_t i = first;
    for (double* number : numbers) {
        if (i >= fields.size()) return false;
        const char* text = fields[i++].c_str();
        char* end = nullptr;
        *number = std::strtod(text, &end);
        // An empty field leaves end at text, and "1x" leaves it on the x; numbers read before a
        // failure stay written.
        if (end == text || *end != '\0') return false;
    }
    return true;
}

std::string NumberFields(std::initializer_list<double> values) {
    std::string text;
    for (const double v : values) text += "\t" + Records::Hex(v);
    return text;
}

void MergeIntoFile(const std::string& path, const std::string& headerLine, const std::string& kind,
                   const std::function<bool(const std::string&)>& isTable,
                   const std::function<std::string(const std::string&)>& merged) {
    if (Platform::IsStreamPath(path)) return Platform::WriteFileAtomically(path, merged(""));
    // Held only while the table is read, merged and replaced; a run that
    // finds it held waits for it.
    const Platform::FileLock lock(path, Platform::FileLock::Wait::WhileBusy);
    std::string existing;
    if (std::ifstream in(path); in) {
        std::stringstream text;
        // Inserting an empty file's buffer sets the fail state too, so only a failure short of end
        // of file counts as a read error.
        if (!(text << in.rdbuf()) && in.peek() != std::ifstream::traits_type::eof())
            throw std::runtime_error("cannot read " + path);
        existing = text.str();
    }
    if (!existing.empty() && (existing.rfind(headerLine, 0) != 0 || !isTable(existing)))
        throw std::runtime_error(path + " is not " + kind);
    Platform::WriteFileAtomically(path, merged(existing));
}

}  // namespace Extremes::TableLines
