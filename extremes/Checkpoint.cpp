// Checkpoint lines: key|phase|fields...|checksum, numbers as hexadecimal
// floats, the finished columns as a bit string in hexadecimal, and the
// checksum of all that comes before it.

#include "Checkpoint.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "AtomicFile.h"
#include "Checksum.h"
#include "RecordFields.h"
#include "SealedRecords.h"

namespace Extremes {

namespace {

// Turns the map of job states into checkpoint text and back. SaveCheckpoint builds the header and
// one sealed line per job in memory, then writes the file in a single call; LoadCheckpoint hands
// the same header and StateOf to the shared record loader. The field order is a contract between
// SaveCheckpoint and StateOf, so both must change together. The parsing helpers report a bad field
// by throwing std::runtime_error.
constexpr const char* kMagic = "extremes checkpoint";

// The first line: the format and the version of the search that wrote it.
std::string Header() {
    return std::string(kMagic) + " 3, search version " + kToolVersion;
}

using Records::Bits;
using Records::Count;
using Records::Hex;
using Records::Number;

std::vector<std::uint8_t> Unbits(const std::string& text) {
    return Records::Unbits(text, kColumnsPerPeriod);
}

// The sign is taken off first because Count yields an unsigned magnitude: "-12" is read as 12 and
// negated. The limit of 2^30 is checked before narrowing, so the value and its negation both fit
// an int.
int CellIndex(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::uint64_t magnitude = Count(negative ? text.substr(1) : text);
    if (magnitude > 1u << 30) throw std::runtime_error("a cell out of range: " + text);
    return negative ? -int(magnitude) : int(magnitude);
}

Phase PhaseNamed(const std::string& name) {
    if (name == "search") return Phase::Search;
    if (name == "verify") return Phase::Verify;
    if (name == "done") return Phase::Done;
    throw std::runtime_error("no such phase: " + name);
}

// An unknown word throws, so a damaged verdict is not read as "open".
bool VerdictNamed(const std::string& name) {
    if (name != "verified" && name != "open") throw std::runtime_error("no such verdict: " + name);
    return name == "verified";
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

// Inverse of LevelsText. The number of depths comes from LevelCounts itself, so too few pairs, or
// one without a slash, throws.
LevelCounts Levels(const std::string& text) {
    LevelCounts levels;
    std::stringstream in(text);
    std::string pair;
    for (std::size_t d = 0; d < levels.bounded.size(); ++d) {
        if (!std::getline(in, pair, ',') || pair.find('/') == std::string::npos)
            throw std::runtime_error("malformed piece counts");
        levels.bounded[d] = Count(pair.substr(0, pair.find('/')));
        levels.kept[d] = Count(pair.substr(pair.find('/') + 1));
    }
    // Another pair after the last depth means the line holds more depths than LevelCounts does.
    if (std::getline(in, pair)) throw std::runtime_error("malformed piece counts");
    return levels;
}

JobState StateOf(const std::vector<std::string>& f) {
    // The key at index 0 and 18 state fields; the checksum is not among them.
    if (f.size() != 19) throw std::runtime_error("malformed line");
    JobState s;
    s.phase = PhaseNamed(f[1]);
    s.searchUpper = Number(f[2]);
    for (int a = 0; a < 3; ++a) {
        // Cells sit at 3 to 5 and fractions at 6 to 8, so axis 1 reads fields 4 and 7.
        s.witness.cell[a] = CellIndex(f[3 + a]);
        s.witness.fractions[a] = Number(f[6 + a]);
    }
    s.witness.value = {Number(f[9]), Number(f[10])};
    s.verified = VerdictNamed(f[11]);
    s.seconds = Number(f[12]);
    s.searchSeconds = Number(f[13]);
    s.cellsRefined = Count(f[14]);
    s.boxesSplit = Count(f[15]);
    s.failedColumns = Count(f[16]);
    s.columnDone = Unbits(f[17]);
    s.levels = Levels(f[18]);
    return s;
}

}  // namespace

JobStates LoadCheckpoint(const std::string& path, std::vector<std::string>* refused) {
    return Records::LoadSealedRecords<JobState>(path, kMagic, Header(), StateOf, refused);
}

void SaveCheckpoint(const std::string& path, const JobStates& states) {
    std::string text = Header() + "\n";
    for (const auto& [key, s] : states) {
        std::ostringstream out;
        // A phase other than Search and Verify is written as "done", so a new one needs its name
        // here and in PhaseNamed.
        out << key << '|'
            << (s.phase == Phase::Search   ? "search"
                : s.phase == Phase::Verify ? "verify"
                                           : "done");
        // Decimal text could round a proven bound; hexadecimal keeps it exact.
        out << '|' << Hex(s.searchUpper);
        for (int a = 0; a < 3; ++a) out << '|' << s.witness.cell[a];
        for (int a = 0; a < 3; ++a) out << '|' << Hex(s.witness.fractions[a]);
        out << '|' << Hex(s.witness.value.lower) << '|' << Hex(s.witness.value.upper);
        out << '|' << (s.verified ? "verified" : "open") << '|' << Hex(s.seconds) << '|'
            << Hex(s.searchSeconds) << '|' << s.cellsRefined << '|' << s.boxesSplit << '|'
            << s.failedColumns << '|';
        // An empty column list is written as kColumnsPerPeriod zeros, the length Unbits asks for
        // on loading.
        out << Bits(s.columnDone.empty() ? std::vector<std::uint8_t>(kColumnsPerPeriod, 0)
                                         : s.columnDone)
            << '|' << LevelsText(s.levels);
        // Sealed before the newline is added, so the checksum covers the key and fields alone.
        text += Platform::SealedLine(out.str(), '|') + "\n";
    }
    Platform::WriteFileAtomically(path, text);
}

}  // namespace Extremes
