// Layout: a magic line, then per function a text line
// "name passes replicates low width count" (numbers of the bins as
// hexadecimal floats) followed by the tallies as raw 64-bit counts.

#include "TallyCheckpoint.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Distribution {

namespace {

// Compared as a whole line on loading, so a changed layout needs a changed line here, or old files
// would be misread.
constexpr const char* kMagic = "distribution checkpoint 1";

// Hexadecimal keeps every bit of the double, so the bins read back exactly equal.
std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

}  // namespace

SamplingStates LoadTallies(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string line;
    // An empty file fails here, whereas one that cannot be opened counts as no states.
    if (!std::getline(in, line) || line != kMagic)
        throw std::runtime_error(path + " is not a checkpoint of this tool");
    SamplingStates states;
    // Reading the line also takes its newline, so the stream then stands at the first byte of the
    // raw counts, and after them at the next function's line.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, low, width;
        std::uint64_t passes = 0, count = 0;
        int replicates = 0;
        if (!(fields >> name >> passes >> replicates >> low >> width >> count) || replicates < 1)
            throw std::runtime_error(path + ": malformed line");
        // The edges were read as words because stream extraction does not reliably parse
        // hexadecimal floats, while strtod does.
        const NoiseBulk::EqualBins bins{std::strtod(low.c_str(), nullptr),
                                        std::strtod(width.c_str(), nullptr), count};
        SamplingProgress progress{passes, Replicates(bins, replicates)};
        for (auto& tally : progress.samples.tallies)
            if (!in.read(reinterpret_cast<char*>(tally.data()),
                         std::streamsize(tally.size() * sizeof(std::uint64_t))))
                throw std::runtime_error(path + ": truncated");
        // Should a name occur twice, the first block stays, since emplace does not replace.
        states.emplace(name, std::move(progress));
    }
    return states;
}

void SaveTallies(const std::string& path, const SamplingStates& states) {
    const std::string temporary = path + ".new";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << kMagic << "\n";
        for (const auto& [name, progress] : states) {
            const auto& bins = progress.samples.bins;
            out << name << ' ' << progress.passes << ' ' << progress.samples.tallies.size() << ' '
                << Hex(bins.low) << ' ' << Hex(bins.width) << ' ' << bins.count << "\n";
            for (const auto& tally : progress.samples.tallies)
                out.write(reinterpret_cast<const char*>(tally.data()),
                          std::streamsize(tally.size() * sizeof(std::uint64_t)));
        }
        // A failed write leaves the stream in a failed state, so this one test also catches
        // earlier errors, before the old checkpoint is touched.
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot replace " + path);
}

}  // namespace Distribution
