#pragma once

// One job shared by the processes of an MPI run: each rank takes a block of
// the job's cells along x and keeps its own state (its own checkpoint), the
// ranks trade their best lower bounds while searching so that every rank
// prunes against the best one, then agree on the claim, verify their blocks
// against it and combine the outcome. Every rank ends with the job's whole
// state under the job's key.

#include <string>

#include "Checkpoint.h"
#include "RankAgreement.h"
#include "RankBlocks.h"
#include "SearchJob.h"

namespace Extremes {

// The part of the job that a rank takes.
JobSpec BlockOf(const JobSpec& spec, const Ranks& ranks);

// Runs the job on every rank (each calls it with the same spec); false when
// this rank was stopped. `control` is the rank's own (threads, stop, save).
// Before any other collective the ranks compare the job and whether their
// checkpoints hold it as done, and all throw when they differ: one rank's
// missing or stale checkpoint would otherwise leave the others waiting for
// it. A job done on every rank returns at once.
bool RunOnRanks(const JobSpec& spec, JobStates& states, const RunControl& control,
                const Ranks& ranks);

}  // namespace Extremes
