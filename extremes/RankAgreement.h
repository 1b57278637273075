#pragma once

// What the ranks of an MPI run agree on before and after each job: the same
// command line, the same job in the same standing, and the combined results
// (largest, sum, the rank holding the best). Every call is a collective: all
// ranks make it, in the same order, from their main thread.

#include <cstdint>
#include <functional>
#include <string>

#include "RankBlocks.h"

namespace Extremes {

// Runs a tool's command as one rank of an MPI run: sets `rank` and `size`,
// then runs `command` and returns its status. Only the main thread of each
// rank calls MPI; the workers never do. A rank that failed or stopped would
// leave the others waiting in a collective, so any status but the verdicts
// (0 and 1, which every rank reaches together) ends them all with it.
int RunAsRank(int& argc, char**& argv, int& rank, int& size, const std::function<int()>& command);

// Throws on every rank unless every rank was given the same arguments.
void AgreeOnCommandLine(int argc, char** argv, const Ranks& ranks);

// Throws the same fault on every rank unless every rank runs the job of that
// key and every rank's checkpoint holds it as done, or none does: a rank
// skipping a job that the others run would leave them waiting for it in a
// collective it never enters.
void AgreeOnJob(const std::string& key, bool done, const Ranks& ranks);

double MaxOfRanks(double value);
std::uint64_t SumOfRanks(std::uint64_t value);

// The rank with the largest value (the lowest such rank on a tie).
int RankOfLargest(double value, const Ranks& ranks);

// Gives every rank the `count` doubles that rank `from` holds.
void BroadcastFrom(int from, double* values, int count);

}  // namespace Extremes
