#include "TableFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "AtomicFile.h"
#include "FileLock.h"

namespace Extremes {

void MergeIntoTableFile(const std::string& path, const std::vector<TableRow>& rows) {
    if (Platform::IsStreamPath(path))
        return Platform::WriteFileAtomically(path, TableText(MergedTable({}, rows)));
    // Held only while the table is read, merged and replaced; a run that
    // finds it held waits for it.
    const Platform::FileLock lock(path, Platform::FileLock::Wait::WhileBusy);
    std::vector<TableRow> existing;
    if (std::ifstream in(path); in) {
        std::stringstream text;
        if (!(text << in.rdbuf()) && in.peek() != std::ifstream::traits_type::eof())
            throw std::runtime_error("cannot read " + path);
        existing = ParseTable(text.str());
        // A file of other text, even of one line, is not replaced: only an
        // empty file or one that starts with this tool's header is a table.
        const bool header = text.str().rfind(TableText({}), 0) == 0;
        if (!text.str().empty() &&
            (!header || (existing.empty() && text.str().size() > TableText({}).size())))
            throw std::runtime_error(path + " is not a table of this tool");
    }
    Platform::WriteFileAtomically(path, TableText(MergedTable(existing, rows)));
}

}  // namespace Extremes
