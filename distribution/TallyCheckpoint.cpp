// Layout: a magic line, then per function a text line
// "name passes replicates low width count checksum" (numbers of the bins as
// hexadecimal floats, the checksum over the line before it and the tallies)
// followed by the tallies as raw 64-bit counts.

#include "TallyCheckpoint.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include "AtomicFile.h"
#include "Checksum.h"
#include "SampledFunctions.h"
#include "SamplingPass.h"

namespace Distribution {

namespace {

constexpr const char* kMagic = "distribution checkpoint 2";

// The %a form keeps all bits of the double, so LoadTallies can compare the bins as text without
// parsing them.
std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// The record's line without its checksum, which is computed over this very text and appended by
// SaveTallies.
std::string RecordLine(const std::string& name, const SamplingProgress& progress) {
    const auto& bins = progress.samples.bins;
    std::ostringstream line;
    line << name << ' ' << progress.passes << ' ' << progress.samples.tallies.size() << ' '
         << Hex(bins.low) << ' ' << Hex(bins.width) << ' ' << bins.count;
    return line.str();
}

// Covering the line as well as the counts means a changed pass count or name is noticed too. The
// counts are hashed as they lie in memory, the same bytes that SaveTallies writes.
std::string TallyChecksum(const std::string& line, const Replicates& samples) {
    Platform::Checksum sum;
    sum.Add(line);
    for (const auto& tally : samples.tallies)
        sum.Add(tally.data(), tally.size() * sizeof(std::uint64_t));
    return sum.Hex();
}

// Why the record's counts are not what `passes` passes give; empty when they are.
std::string CountFault(const SamplingProgress& progress, const TallyLayout& layout) {
    // Keeps the product below from wrapping. At 2^24 points per replicate and pass, up to 2^40 - 1
    // passes are accepted.
    if (progress.passes > std::numeric_limits<std::uint64_t>::max() / layout.pointsPerReplicatePass)
        return "more passes than can be counted";
    const std::uint64_t expected = progress.passes * layout.pointsPerReplicatePass;
    for (const auto& tally : progress.samples.tallies) {
        std::uint64_t total = 0;
        for (const std::uint64_t count : tally) {
            // Compares with what is still missing instead of adding first, so damaged counts
            // cannot wrap the total. With 10 expected and 8 found, a count of 3 exceeds the
            // remaining 2 and is refused; total never passes expected, so the subtraction cannot
            // go below 0.
            if (count > expected - total) return "a replicate holds more points than its passes";
            total += count;
        }
        if (total != expected) return "a replicate holds fewer points than its passes";
    }
    return "";
}

}  // namespace

TallyLayouts SampledLayouts() {
    TallyLayouts layouts;
    for (const SampledFunction& f : SampledFunctions())
        layouts.emplace(std::string(f.name),
                        TallyLayout{f.bins, kReplicates, kPointsPerReplicatePass});
    return layouts;
}

SamplingStates LoadTallies(const std::string& path, const TallyLayouts& layouts,
                           std::vector<std::string>* refused) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as no earlier progress, while one that opens with
    // another first line throws.
    if (!in) return {};
    std::string line;
    if (!std::getline(in, line) || line != kMagic)
        throw std::runtime_error(path + " is not a checkpoint of this version of the tool");
    SamplingStates states;
    std::set<std::string> repeated;
    const auto refuse = [&](int record, const std::string& name, const std::string& why) {
        if (refused)
            refused->push_back(path + ": record " + std::to_string(record) + " (" + name +
                               ") refused (" + why + "); its function is sampled again");
    };
    // Reading the tallies leaves the stream just behind their last byte, where the next record's
    // line begins.
    for (int record = 1; std::getline(in, line); ++record) {
        std::istringstream fields(line);
        std::string name, low, width, checksum, rest;
        std::uint64_t passes = 0, count = 0;
        int replicates = 0;
        // All seven fields have to be there, and an eighth makes the line invalid.
        const bool parsed =
            bool(fields >> name >> passes >> replicates >> low >> width >> count >> checksum) &&
            !(fields >> rest);
        const auto layout = layouts.find(name);
        // Only a record of the expected layout has a length that can be trusted.
        if (!parsed || layout == layouts.end() || replicates != layout->second.replicates ||
            count != layout->second.bins.count || Hex(layout->second.bins.low) != low ||
            Hex(layout->second.bins.width) != width) {
            refuse(record, name,
                   "not the bins and replicates of a function sampled here; the rest of the file "
                   "is not read");
            // Without a known length the start of the next record cannot be found, so reading
            // ends; the records accepted before stay.
            break;
        }
        // Sized from the expected layout, which the line was just found to match, so the file does
        // not decide how much is allocated.
        SamplingProgress progress{passes, Replicates(layout->second.bins, replicates)};
        for (auto& tally : progress.samples.tallies)
            in.read(reinterpret_cast<char*>(tally.data()),
                    std::streamsize(tally.size() * sizeof(std::uint64_t)));
        // A short read sets the fail bit. The half-filled tallies are dropped, and nothing can
        // follow them.
        if (!in) {
            refuse(record, name, "cut short");
            break;
        }
        // Cuts the last space and the checksum, giving back the text RecordLine made when the
        // record was saved.
        const std::string unsealed = line.substr(0, line.rfind(' '));
        std::string fault;
        // The checksum is judged first, so a record with a damaged name cannot mark another
        // function as repeated. From here a fault costs one record: its bytes are already consumed
        // and the loop goes on to the next.
        if (checksum != TallyChecksum(unsealed, progress.samples)) {
            fault = "its checksum does not match";
        } else if (states.count(name) || repeated.count(name)) {
            repeated.insert(name);
            fault = "a second record of its function";
        } else {
            fault = CountFault(progress, layout->second);
        }
        if (fault.empty())
            states.emplace(name, std::move(progress));
        else
            refuse(record, name, fault);
    }
    // Neither of two records of one function can be told to be the true one.
    for (const std::string& name : repeated) states.erase(name);
    return states;
}

void SaveTallies(const std::string& path, const SamplingStates& states) {
    std::string text = std::string(kMagic) + "\n";
    for (const auto& [name, progress] : states) {
        const std::string line = RecordLine(name, progress);
        // The single space before the checksum is the one LoadTallies looks for from the end of
        // the line.
        text += line + ' ' + TallyChecksum(line, progress.samples) + "\n";
        for (const auto& tally : progress.samples.tallies)
            text.append(reinterpret_cast<const char*>(tally.data()),
                        tally.size() * sizeof(std::uint64_t));
    }
    // The whole file is built in memory first, so it is handed over in one atomic write and an
    // interrupted save does not leave a mix of old and new records.
    Platform::WriteFileAtomically(path, text);
}

}  // namespace Distribution
