// The ranks' protocol for a Lipschitz job: search the blocks, reduce to one
// claim and one witness, verify the blocks, reduce the verdicts.

#include "LipschitzRanks.h"

#include <stdexcept>

#include "RankAgreement.h"

namespace Extremes {

NormJobSpec NormBlockOf(const NormJobSpec& spec, const Ranks& ranks) {
    NormJobSpec block = spec;
    const CellRange cells = BlockOfRange(spec.xBegin, spec.xEnd, ranks);
    block.xBegin = cells.begin;
    block.xEnd = cells.end;
    block.seedBegin = spec.seedBegin >= 0 ? spec.seedBegin : spec.xBegin;
    block.seedEnd = spec.seedBegin >= 0 ? spec.seedEnd : spec.xEnd;
    return block;
}

bool RunNormOnRanks(const NormJobSpec& spec, NormJobStates& states, const std::atomic<bool>* stop,
                    const std::function<void(const NormJobStates&)>& save, const Ranks& ranks) {
    if (spec.xEnd - spec.xBegin < ranks.size)
        throw std::invalid_argument("fewer cells along x than ranks");
    const NormJobSpec block = NormBlockOf(spec, ranks);
    const auto kept = states.find(spec.Key());
    const bool done = kept != states.end() && kept->second.phase == NormPhase::Done;
    AgreeOnJob(spec.Key(), done, ranks);
    if (done) return true;

    NormJobState& state = states[block.Key()];
    NormRunControl control;
    control.stop = stop;
    control.save = [&](const NormJobState& now) {
        NormJobStates saved = states;
        saved[block.Key()] = now;
        save(saved);
    };
    NormRunControl searching = control;
    searching.searchOnly = true;
    const bool toSearch = state.phase == NormPhase::Seed || state.phase == NormPhase::Search;
    if (toSearch) {
        if (!RunNormJob(block, state, searching)) return false;
        // Kept before the ranks wait for each other: a rank stopped meanwhile
        // ends them all, and this block's search is then not lost.
        save(states);
    }

    // One claim and one witness for all: the largest bound or witness of any
    // block is the claim, and the best witness (by the job's own norm: the
    // octave sum's for an octave job) is every rank's.
    const double claim = MaxOfRanks(state.claim);
    std::array<double, 3> witness = state.witness;
    const int best = RankOfLargest(JobWitnessNorm(spec, witness).lower, ranks);
    BroadcastFrom(best, witness.data(), 3);
    if (state.phase == NormPhase::Verify) {
        state.claim = claim;
        state.witness = witness;
    }
    if (!RunNormJob(block, state, control)) return false;

    // The blocks' verdicts, counts and times, as the job's whole state.
    NormJobState whole;
    whole.phase = NormPhase::Done;
    whole.witness = witness;
    whole.searchUpper = MaxOfRanks(state.searchUpper);
    whole.claim = claim;
    whole.failedCells = SumOfRanks(state.failedCells);
    whole.cellsRefined = SumOfRanks(state.cellsRefined);
    whole.boxesSplit = SumOfRanks(state.boxesSplit);
    whole.searchSeconds = MaxOfRanks(state.searchSeconds);
    whole.verifySeconds = MaxOfRanks(state.verifySeconds);
    states[spec.Key()] = whole;
    save(states);
    return true;
}

}  // namespace Extremes
