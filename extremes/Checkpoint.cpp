// Checkpoint lines: key|phase|fields..., numbers as hexadecimal floats, the
// finished columns as a bit string in hexadecimal.

#include "Checkpoint.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Extremes {

namespace {

// Saves the state of each job as text and reads it back, so that a stopped run can resume.
// SaveCheckpoint writes a header and one line per job to a temporary file, then renames it over
// the old one. LoadCheckpoint demands the same header and fills each state by field position. The
// writing and reading helpers form pairs (Hex and Number, Bits and Unbits, LevelsText and Levels),
// so a change to one side needs the same change on the other.
constexpr const char* kMagic = "extremes checkpoint";

// The first line: the format and the version of the search that wrote it.
std::string Header() {
    return std::string(kMagic) + " 2, search version " + kToolVersion;
}

// The hexadecimal form holds every bit of the double, so a bound comes back unchanged, where a
// shortened decimal could move it. The -inf of a witness not yet found is read back by strtod too.
std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Each digit holds four columns, the first in the lowest bit: 1, 0, 1, 1 gives 1 + 4 + 8 = 13,
// written "d".
std::string Bits(const std::vector<std::uint8_t>& done) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < done.size(); i += 4) {
        int nibble = 0;
        for (std::size_t b = 0; b < 4 && i + b < done.size(); ++b)
            nibble |= (done[i + b] ? 1 : 0) << b;
        text += digits[nibble];
    }
    return text;
}

std::vector<std::uint8_t> Unbits(const std::string& text) {
    std::vector<std::uint8_t> done(kColumnsPerPeriod, 0);
    // Four columns per digit, so this also requires kColumnsPerPeriod to be a multiple of four.
    if (text.size() * 4 != done.size())
        throw std::runtime_error("checkpoint: column bits of the wrong length");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int nibble = std::stoi(text.substr(i, 1), nullptr, 16);
        for (int b = 0; b < 4; ++b) done[i * 4 + b] = (nibble >> b) & 1;
    }
    return done;
}

// Empty fields between bars are kept, but one after the last bar is dropped. A key must not
// contain a bar, since it would shift every later field.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|')) fields.push_back(field);
    return fields;
}

double Number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: an empty field leaves end at the start, and "12x" leaves it
    // at the x.
    if (end == text.c_str() || *end != '\0')
        throw std::runtime_error("checkpoint: not a number: " + text);
    return value;
}

// The pieces bounded and kept per depth: "b/k" pairs separated by commas.
std::string LevelsText(const LevelCounts& levels) {
    std::string text;
    for (std::size_t d = 0; d < levels.bounded.size(); ++d) {
        if (d > 0) text += ',';
        text += std::to_string(levels.bounded[d]) + '/' + std::to_string(levels.kept[d]);
    }
    return text;
}

// Reads one pair per depth: "5/2,0/0" starts with bounded[0] = 5 and kept[0] = 2.
LevelCounts Levels(const std::string& text) {
    LevelCounts levels;
    std::stringstream in(text);
    std::string pair;
    for (std::size_t d = 0; d < levels.bounded.size(); ++d) {
        if (!std::getline(in, pair, ',') || pair.find('/') == std::string::npos)
            throw std::runtime_error("checkpoint: malformed piece counts");
        levels.bounded[d] = std::stoull(pair.substr(0, pair.find('/')));
        levels.kept[d] = std::stoull(pair.substr(pair.find('/') + 1));
    }
    return levels;
}

}  // namespace

JobStates LoadCheckpoint(const std::string& path) {
    std::ifstream in(path);
    // A file that cannot be opened counts as no checkpoint, and the result is empty.
    if (!in) return {};
    std::string line;
    if (!std::getline(in, line) || line.rfind(kMagic, 0) != 0)
        throw std::runtime_error(path + " is not a checkpoint of this tool");
    // A state of another version may come from another search or another
    // function: resuming it could certify what this version never checked.
    if (line != Header())
        throw std::runtime_error(path + " was written by another version of the tool (\"" + line +
                                 "\", this is \"" + Header() +
                                 "\"): remove it or give another --checkpoint");
    JobStates states;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Fields(line);
        // Key, phase and upper bound, 3 cell indices, 3 fractions, 2 value bounds, the verdict, 2
        // times, 3 counters, columns and piece counts make 19.
        if (f.size() != 19) throw std::runtime_error(path + ": malformed line");
        JobState s;
        s.phase = f[1] == "search" ? Phase::Search : f[1] == "verify" ? Phase::Verify : Phase::Done;
        s.searchUpper = Number(f[2]);
        for (int a = 0; a < 3; ++a) {
            s.witness.cell[a] = int(Number(f[3 + a]));
            s.witness.fractions[a] = Number(f[6 + a]);
        }
        s.witness.value = {Number(f[9]), Number(f[10])};
        s.verified = f[11] == "verified";
        s.seconds = Number(f[12]);
        s.searchSeconds = Number(f[13]);
        s.cellsRefined = std::stoull(f[14]);
        s.boxesSplit = std::stoull(f[15]);
        s.failedColumns = std::stoull(f[16]);
        s.columnDone = Unbits(f[17]);
        s.levels = Levels(f[18]);
        states[f[0]] = s;
    }
    return states;
}

void SaveCheckpoint(const std::string& path, const JobStates& states) {
    // The old checkpoint stays whole until the new one is fully written.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << Header() << "\n";
        for (const auto& [key, s] : states) {
            out << key << '|'
                << (s.phase == Phase::Search   ? "search"
                    : s.phase == Phase::Verify ? "verify"
                                               : "done");
            out << '|' << Hex(s.searchUpper);
            for (int a = 0; a < 3; ++a) out << '|' << s.witness.cell[a];
            for (int a = 0; a < 3; ++a) out << '|' << Hex(s.witness.fractions[a]);
            out << '|' << Hex(s.witness.value.lower) << '|' << Hex(s.witness.value.upper);
            out << '|' << (s.verified ? "verified" : "open") << '|' << Hex(s.seconds) << '|'
                << Hex(s.searchSeconds) << '|' << s.cellsRefined << '|' << s.boxesSplit << '|'
                << s.failedColumns << '|';
            // Unbits rejects a short bit string, so a job with no column vector is written as all
            // zeros and loads as a full vector of zeros.
            out << Bits(s.columnDone.empty() ? std::vector<std::uint8_t>(kColumnsPerPeriod, 0)
                                             : s.columnDone)
                << '|' << LevelsText(s.levels) << "\n";
        }
        // Flushing here brings out a write error before the rename can replace the good file; the
        // block's end then closes the stream.
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot replace " + path);
}

}  // namespace Extremes
