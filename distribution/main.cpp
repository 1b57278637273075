// distribution: samples the six noise functions over a period and writes the
// table of their distribution. See README.md.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "DistinctFiles.h"
#include "DistributionTable.h"
#include "ExactMoments.h"
#include "FileLock.h"
#include "SampledFunctions.h"
#include "SamplingPass.h"
#include "StopSignal.h"
#include "StoppableOutput.h"
#include "TallyCheckpoint.h"
#include "ToolFaults.h"
#include "ToolOptions.h"

namespace {

using namespace Distribution;
using Clock = std::chrono::steady_clock;

// Resumes the tallies kept in the checkpoint, adds whole sampling passes until each chosen
// function has its number or a stop is asked for, then merges exact and sampled rows into one
// table. The map of states ties the steps together: Run loads it under the file lock, Sample
// advances and saves it, and Run reads it again for the table and the histogram. The tallies are
// on disk before the exact moments are read or computed, so a failure there costs no sampling.
constexpr const char* kUsage =
    "usage: distribution [--function NAME] [--passes N] [--threads N] [--checkpoint FILE]\n"
    "                    [--exact FILE] [--table FILE] [--histogram FILE]\n"
    "  --function   one function only: Perlin, pPerlin, noise2002, noise1985, opnoise2002\n"
    "               or opnoise1985 (default: all six, a pass of each in turn)\n"
    "  --passes     passes per function (268,435,456 points each; default 38, over 10^10)\n"
    "  --checkpoint where the tallies are kept between runs (default distribution.checkpoint);\n"
    "               one run at a time may use it\n"
    "  --exact      the exact means and variances: read from FILE, computed and written\n"
    "               there when it does not exist (default distribution-exact.tsv)\n"
    "  --table      write the table there (default: standard output)\n"
    "  --histogram  write the shares of the normalized functions in 256 bins there\n";

// Enough for 10^10 points per function.
constexpr std::uint64_t kDefaultPasses = 38;
// Far beyond any run (a pass takes seconds, this many years) and far below
// where a bin's count could overflow.
constexpr std::int64_t kMaxPasses = 1'000'000;

// The defaults hold until ParseOptions overwrites them. An empty table name means standard output
// and an empty histogram name means no histogram, while the checkpoint and exact names may not be
// empty.
struct Options {
    std::vector<std::string> functions;
    // 38 passes of 268,435,456 points give 10,200,547,328; 37 would give 9,932,111,872, just short
    // of 10^10.
    std::uint64_t passes = kDefaultPasses;
    int threads = Platform::DefaultThreadCount();
    std::string checkpoint = "distribution.checkpoint";
    std::string exact = "distribution-exact.tsv";
    std::string table;
    std::string histogram;
};

// Starts from all the functions in SampledFunctions order, so that the list is complete when
// --function is absent. A bad value throws std::invalid_argument out of the callback.
Options ParseOptions(int argc, char** argv) {
    Options options;
    for (const SampledFunction& f : SampledFunctions()) options.functions.emplace_back(f.name);
    Platform::ForEachOption(
        argc, argv, kUsage, [&](const std::string& arg, const std::string& value) {
            if (arg == "--function") {
                std::string names;
                for (const SampledFunction& f : SampledFunctions()) {
                    // A match replaces the whole list with the one name; without a match the list
                    // keeps what it held, which is how the check after the loop tells an unknown
                    // name. A repeated --function therefore replaces the earlier choice rather
                    // than adding to it.
                    if (f.name == value) options.functions = {value};
                    names += (names.empty() ? "" : ", ") + std::string(f.name);
                }
                if (options.functions != std::vector<std::string>{value})
                    throw std::invalid_argument(arg + ": '" + value + "' is not one of " + names);
            } else if (arg == "--passes") {
                // Zero is allowed: Sample then runs no pass, and the table is made from the
                // tallies already in the checkpoint and the exact rows.
                options.passes = std::uint64_t(Platform::WholeNumber(arg, value, 0, kMaxPasses));
            } else if (arg == "--threads") {
                options.threads = Platform::ThreadCount(value);
            } else if (arg == "--checkpoint" || arg == "--exact") {
                // Both are written at the end of long work: an empty name
                // would lose it there.
                if (value.empty()) throw std::invalid_argument(arg + ": '' is not a file name");
                (arg == "--checkpoint" ? options.checkpoint : options.exact) = value;
            } else if (arg == "--table") {
                options.table = value;
            } else if (arg == "--histogram") {
                options.histogram = value;
            } else {
                // Reached only when no branch took the argument; false reports that to
                // ForEachOption.
                return false;
            }
            return true;
        });
    return options;
}

// The file's text; empty when there is none.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    // Inserting an empty file's buffer sets the failure bit on `text` although nothing went wrong,
    // so the test below also asks whether the input is at its end. An empty file thus gives an
    // empty string, like a missing one.
    if (!in) return {};
    std::ostringstream text;
    if (!(text << in.rdbuf()) && in.peek() != std::ifstream::traits_type::eof())
        throw std::runtime_error("cannot read " + path);
    return text.str();
}

// The exact rows, computed once and kept in their file; a kept file is
// checked before it is trusted.
std::vector<TableRow> ExactRows(const std::string& path, int threads) {
    // An empty file counts as none and is computed afresh. A file with text is either accepted
    // whole or refused with an error, and is never overwritten here.
    if (const std::string kept = ReadFile(path); !kept.empty()) {
        std::string fault;
        std::vector<TableRow> rows;
        try {
            rows = ParseTable(kept);
            // Both ways a kept file can fail, text that does not parse and rows that do not pass
            // the check, end in `fault`, so one message serves them.
            fault = ExactRowsFault(rows);
        } catch (const std::runtime_error& e) {
            fault = e.what();
        }
        if (!fault.empty())
            throw std::runtime_error(path + " does not hold the exact moments (" + fault +
                                     "): remove it to compute them again");
        return rows;
    }
    // Refused before the long computation rather than after it.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // Creating a file in a folder takes both write and search permission on it. A bare file name
    // has an empty parent path, which stands for the current folder.
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("cannot write the exact moments to " + path + ": " +
                                 std::strerror(errno));
    Platform::Say("computing the exact means and variances\n");
    const std::vector<TableRow> rows = ExactMomentRows(
        threads, [](const std::string& line) { Platform::Say("%s\n", line.c_str()); },
        &Platform::StopRequested());
    // An exception from the computation, such as the Stopped that Run catches, skips this write,
    // so no incomplete table is kept as the exact one.
    Platform::WriteFileAtomically(path, TableText(rows));
    return rows;
}

// Samples pass by pass, one function after another, until each has `passes`
// or a stop is asked for; saves every half minute and at the end.
bool Sample(const Options& options, SamplingStates& states) {
    const auto start = Clock::now();
    auto lastSave = start;
    std::uint64_t passesRun = 0;
    for (;;) {
        // Each round gives one pass to every function still short of its number, so a stopped run
        // leaves the functions about evenly sampled if they began so. A round that finds none
        // short ends the loop.
        bool any = false;
        for (const std::string& name : options.functions) {
            // Throws if the name has no state, so Run must have added one for each chosen
            // function.
            SamplingProgress& progress = states.at(name);
            // A function with more passes than asked keeps them: with 38 in the checkpoint and
            // --passes 10 nothing is sampled or dropped.
            if (progress.passes >= options.passes) continue;
            if (Platform::StopRequested().load()) return false;
            any = true;
            const auto begin = Clock::now();
            // A pass cut short is left out: the sample stays whole passes.
            if (!SamplePass(SampledFunctionNamed(name), progress.passes, options.threads,
                            progress.samples, &Platform::StopRequested()))
                return false;
            // Counted only after the whole pass is in the tallies. The count is also the number
            // handed to SamplePass, so a resumed run goes on with the next pass instead of
            // repeating one.
            ++progress.passes;
            ++passesRun;
            const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
            Platform::Say("%s: pass %llu of %llu, %.3g points a second, %.0f s in all\n",
                          name.c_str(), (unsigned long long)progress.passes,
                          (unsigned long long)options.passes, kPointsPerPass / seconds,
                          std::chrono::duration<double>(Clock::now() - start).count());
            // Looked at only between passes, so the gap between saves can exceed 30 seconds by the
            // length of a pass.
            if (Clock::now() - lastSave > std::chrono::seconds(30)) {
                SaveTallies(options.checkpoint, states);
                lastSave = Clock::now();
            }
        }
        if (!any) break;
    }
    // Returning false skips this save; Run then saves the tallies itself.
    if (passesRun > 0) SaveTallies(options.checkpoint, states);
    return true;
}

int Run(const Options& options) {
    if (Platform::IsStreamPath(options.checkpoint))
        throw std::runtime_error("the checkpoint must be a file, not " + options.checkpoint);
    // Held to the end of the run: a second run on this checkpoint is refused.
    const Platform::FileLock checkpointLock(options.checkpoint, Platform::FileLock::Wait::No);
    std::vector<std::string> refused;
    // Loaded only once the lock is held, or two runs could start from the same tallies and the
    // later save would erase the other's passes. The layouts cover all the sampled functions, not
    // just the chosen ones, so a run with --function writes the others' tallies back unchanged.
    SamplingStates states = LoadTallies(options.checkpoint, SampledLayouts(), &refused);
    for (const std::string& message : refused) Platform::Say("distribution: %s\n", message.c_str());
    for (const std::string& name : options.functions)
        if (!states.count(name))
            states.emplace(name, SamplingProgress{
                                     0, Replicates(SampledFunctionNamed(name).bins, kReplicates)});
    const bool finished = Sample(options, states);
    if (!finished) {
        // A stopped run goes on from here: if the exact rows are already in their file, the table
        // is still written from the whole passes so far, and only the exit status differs.
        SaveTallies(options.checkpoint, states);
        Platform::ReportStopped(options.checkpoint);
    }
    std::vector<TableRow> exact;
    try {
        exact = ExactRows(options.exact, options.threads);
    } catch (const Platform::Stopped&) {
        Platform::Say(
            "stopped while computing the exact means and variances: no table written; "
            "the same command computes them afresh\n");
        return Platform::kStoppedStatus;
    }
    std::vector<TableRow> rows;
    for (const SampledFunction& f : SampledFunctions()) {
        const auto state = states.find(std::string(f.name));
        const bool sampled = state != states.end() && state->second.passes > 0;
        // Exact rows come first and are listed even for a function with no passes.
        for (const TableRow& row : exact)
            if (row.function == f.name) rows.push_back(row);
        if (!sampled) continue;
        for (const TableRow& row : SampledRows(std::string(f.name), state->second.samples)) {
            // A sampled row is dropped when an exact row has the same function and statistic, so
            // an exact mean replaces the sampled mean instead of standing beside it.
            bool known = false;
            for (const TableRow& e : exact)
                known = known || (e.function == row.function && e.statistic == row.statistic);
            if (!known) rows.push_back(row);
        }
    }
    if (!options.histogram.empty()) {
        std::vector<HistogramRow> histograms;
        for (const SampledFunction& f : SampledFunctions()) {
            const auto state = states.find(std::string(f.name));
            // Only functions whose bins start at zero and that have at least one pass get a
            // histogram.
            if (f.bins.low != 0.0 || state == states.end() || state->second.passes == 0) continue;
            histograms.push_back({std::string(f.name), WholeSpaceShares(state->second.samples)});
        }
        Platform::WriteFileAtomically(options.histogram, HistogramText(histograms));
    }
    const std::string text = TableText(rows);
    if (options.table.empty())
        Platform::WriteStandardOutput(text);
    else
        Platform::WriteFileAtomically(options.table, text);
    return finished ? Platform::kDoneStatus : Platform::kStoppedStatus;
}

}  // namespace

int main(int argc, char** argv) {
    return Platform::RunReportingFaults("distribution", kUsage, [&] {
        const Options options = ParseOptions(argc, argv);
        // Checked before any file is touched: outputs replace their files whole, so two options
        // sharing a name would let one result overwrite another.
        Platform::RequireDistinctFiles({{"--checkpoint", options.checkpoint},
                                        {"--exact", options.exact},
                                        {"--table", options.table},
                                        {"--histogram", options.histogram}});
        // Must precede Run, whose sampling and exact computation watch the flag behind
        // StopRequested.
        Platform::StopOnSignals();
        return Run(options);
    });
}
