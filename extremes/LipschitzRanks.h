#pragma once

// One Lipschitz job shared by the processes of an MPI run: each rank takes a
// block of the job's x cells (BlockOfRange) and keeps its state in its own
// checkpoint, searches it from the same first witness, then the ranks agree
// on one claim (the largest of their blocks' bounds and witnesses) and one
// witness (the best), verify their blocks against that claim and add up the
// failures. Every rank ends with the job's whole state under the job's key.

#include <atomic>
#include <functional>

#include "LipschitzCheckpoint.h"
#include "LipschitzSearch.h"
#include "RankBlocks.h"

namespace Extremes {

// The part of the job that a rank takes, its first witnesses drawn from the
// whole job's cells.
NormJobSpec NormBlockOf(const NormJobSpec& spec, const Ranks& ranks);

// Runs the job on every rank (each calls it with the same spec); false when
// this rank was stopped. `save` writes the rank's checkpoint from the states
// given. Before any other collective the ranks compare the job and whether
// their checkpoints hold it as done, and all throw when they differ. A job
// done on every rank returns at once.
bool RunNormOnRanks(const NormJobSpec& spec, NormJobStates& states, const std::atomic<bool>* stop,
                    const std::function<void(const NormJobStates&)>& save, const Ranks& ranks);

}  // namespace Extremes
