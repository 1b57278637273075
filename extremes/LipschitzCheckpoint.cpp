// Lines: key|phase|witness x|y|z|search upper|claim|failed|refined|split|
// search seconds|verification seconds|column bits|checksum.

#include "LipschitzCheckpoint.h"

#include <cstdio>
#include <stdexcept>

#include "AtomicFile.h"
#include "Checksum.h"
#include "RecordFields.h"
#include "SealedRecords.h"

namespace Extremes {

namespace {

// Turns the job states into text lines and back, so that an interrupted run can resume. Saving
// writes the header, then one sealed line per job. Loading passes the same header to the record
// reader, with StateOf as the parser of each line. The writer's field order and the indices in
// StateOf must change together.
constexpr const char* kMagic = "extremes-lipschitz checkpoint";

// The first line: the format and the version of the search that wrote it.
std::string Header() {
    return std::string(kMagic) + " 1, search version " + kNormSearchVersion;
}

const char* PhaseName(NormPhase phase) {
    switch (phase) {
        case NormPhase::Seed:
            return "seed";
        case NormPhase::Search:
            return "search";
        case NormPhase::Verify:
            return "verify";
        case NormPhase::Done:
            return "done";
    }
    return "";
}

// Compares against PhaseName's own spellings, so the two directions cannot drift apart; a new
// phase must also join this list or its lines are refused.
NormPhase PhaseNamed(const std::string& name) {
    for (const NormPhase phase :
         {NormPhase::Seed, NormPhase::Search, NormPhase::Verify, NormPhase::Done})
        if (name == PhaseName(phase)) return phase;
    throw std::runtime_error("no such phase: " + name);
}

// The job's columns from its key: "FUNCTION A:B ...".
std::size_t ColumnsOfKey(const std::string& key) {
    int begin = 0, end = 0;
    char function[32];
    // The width 31 leaves room for the terminator in `function`. Rejecting begin >= end keeps the
    // unsigned product below positive: "0:16" gives 16 * kPeriodCells columns.
    if (std::sscanf(key.c_str(), "%31s %d:%d", function, &begin, &end) != 3 || begin < 0 ||
        end > kPeriodCells || begin >= end)
        throw std::runtime_error("a key without its cells: " + key);
    return std::size_t(end - begin) * kPeriodCells;
}

NormJobState StateOf(const std::vector<std::string>& f) {
    using namespace Records;
    // Key, phase, three witness coordinates, eight further values and "end" make 14, so a key must
    // not contain '|'.
    if (f.size() != 14) throw std::runtime_error("malformed line");
    NormJobState s;
    s.phase = PhaseNamed(f[1]);
    for (int a = 0; a < 3; ++a) s.witness[a] = Number(f[2 + a]);
    s.searchUpper = Number(f[5]);
    s.claim = Number(f[6]);
    s.failedCells = Count(f[7]);
    s.cellsRefined = Count(f[8]);
    s.boxesSplit = Count(f[9]);
    s.searchSeconds = Number(f[10]);
    s.verifySeconds = Number(f[11]);
    // The key fixes how many columns the bits must stand for.
    s.columnDone = Unbits(f[12], ColumnsOfKey(f[0]));
    if (f[13] != "end") throw std::runtime_error("malformed line");
    return s;
}

}  // namespace

NormJobStates LoadNormCheckpoint(const std::string& path, std::vector<std::string>* refused) {
    return Records::LoadSealedRecords<NormJobState>(path, kMagic, Header(), StateOf, refused);
}

void SaveNormCheckpoint(const std::string& path, const NormJobStates& states) {
    using namespace Records;
    std::string text = Header() + "\n";
    for (const auto& [key, s] : states) {
        std::string record = key + '|' + PhaseName(s.phase);
        for (int a = 0; a < 3; ++a) record += '|' + Hex(s.witness[a]);
        // RunNormJob clears columnDone when a phase ends; an empty vector is written as all zeros
        // at full length, so StateOf reads back the expected number of columns.
        record += '|' + Hex(s.searchUpper) + '|' + Hex(s.claim) + '|' +
                  std::to_string(s.failedCells) + '|' + std::to_string(s.cellsRefined) + '|' +
                  std::to_string(s.boxesSplit) + '|' + Hex(s.searchSeconds) + '|' +
                  Hex(s.verifySeconds) + '|' +
                  Bits(s.columnDone.empty() ? std::vector<std::uint8_t>(ColumnsOfKey(key), 0)
                                            : s.columnDone) +
                  "|end";
        text += Platform::SealedLine(record, '|') + "\n";
    }
    Platform::WriteFileAtomically(path, text);
}

}  // namespace Extremes
