#include "LipschitzTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "AtomicFile.h"
#include "FileLock.h"

namespace Extremes {

namespace {

constexpr const char* kHeader = "function\tdomain\tlower\tupper\tx\ty\tz\tnorm\tstatus";

std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

}  // namespace

std::string LipschitzTableText(const std::vector<LipschitzRow>& rows) {
    std::string text = std::string(kHeader) + "\n";
    for (const LipschitzRow& r : rows) {
        text += r.function + "\t" + r.domain;
        for (double v : {r.lower, r.upper, r.x, r.y, r.z, r.norm}) text += "\t" + Hex(v);
        text += r.verified ? "\tverified\n" : "\tunverified\n";
    }
    return text;
}

std::vector<LipschitzRow> MergedLipschitzTable(const std::vector<LipschitzRow>& existing,
                                               const std::vector<LipschitzRow>& fresh) {
    std::vector<LipschitzRow> rows = existing;
    for (const LipschitzRow& row : fresh) {
        if (!row.verified) continue;
        const auto old = std::find_if(rows.begin(), rows.end(), [&](const LipschitzRow& r) {
            return r.function == row.function && r.domain == row.domain;
        });
        if (old != rows.end())
            *old = row;
        else
            rows.push_back(row);
    }
    return rows;
}

std::vector<LipschitzRow> ParseLipschitzTable(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::vector<LipschitzRow> rows;
    if (!std::getline(in, line) || line != kHeader) return {};
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (fields.size() != 9) return {};
        LipschitzRow row{fields[0], fields[1], 0, 0, 0, 0, 0, 0, fields[8] == "verified"};
        double* numbers[] = {&row.lower, &row.upper, &row.x, &row.y, &row.z, &row.norm};
        for (int i = 0; i < 6; ++i) {
            char* end = nullptr;
            *numbers[i] = std::strtod(fields[2 + i].c_str(), &end);
            if (end == fields[2 + i].c_str() || *end != '\0') return {};
        }
        rows.push_back(row);
    }
    return rows;
}

void MergeIntoLipschitzFile(const std::string& path, const std::vector<LipschitzRow>& rows) {
    if (Platform::IsStreamPath(path))
        return Platform::WriteFileAtomically(path,
                                             LipschitzTableText(MergedLipschitzTable({}, rows)));
    const Platform::FileLock lock(path, Platform::FileLock::Wait::WhileBusy);
    std::vector<LipschitzRow> existing;
    if (std::ifstream in(path); in) {
        std::stringstream text;
        text << in.rdbuf();
        existing = ParseLipschitzTable(text.str());
        if (existing.empty() && text.str().find('\n') + 1 < text.str().size())
            throw std::runtime_error(path + " is not a Lipschitz table of this tool");
    }
    Platform::WriteFileAtomically(path, LipschitzTableText(MergedLipschitzTable(existing, rows)));
}

}  // namespace Extremes
