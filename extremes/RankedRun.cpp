// The ranks' protocol: search the blocks while trading lower bounds, reduce to
// one claim and one witness, verify the blocks, reduce the verdicts.

#include "RankedRun.h"

#include <mpi.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "RankAgreement.h"

namespace Extremes {

namespace {

constexpr int kLowerTag = 18;

// Sends this rank's lower bound to the others whenever it improves, and takes
// theirs. Counts what it sends so that every message is received before the
// ranks move on.
class LowerExchange {
  public:
    explicit LowerExchange(const Ranks& ranks) : ranks_(ranks), sentTo_(ranks.size, 0) {}

    void operator()(BestWitness& best) {
        Receive(best, false);
        const double lower = best.Lower();
        if (!(lower > sent_)) return;
        sent_ = lower;
        for (int other = 0; other < ranks_.size; ++other) {
            if (other == ranks_.rank) continue;
            buffers_.push_back(lower);
            requests_.emplace_back();
            MPI_Isend(&buffers_.back(), 1, MPI_DOUBLE, other, kLowerTag, MPI_COMM_WORLD,
                      &requests_.back());
            ++sentTo_[other];
        }
    }

    // Receives every message still on its way to this rank.
    void Drain(BestWitness& best) {
        std::vector<int> incoming(1);
        MPI_Reduce_scatter_block(sentTo_.data(), incoming.data(), 1, MPI_INT, MPI_SUM,
                                 MPI_COMM_WORLD);
        while (received_ < incoming[0]) Receive(best, true);
        MPI_Waitall(int(requests_.size()), requests_.data(), MPI_STATUSES_IGNORE);
    }

  private:
    void Receive(BestWitness& best, bool wait) {
        for (;;) {
            int arrived = 0;
            MPI_Status status;
            if (wait)
                MPI_Probe(MPI_ANY_SOURCE, kLowerTag, MPI_COMM_WORLD, &status), arrived = 1;
            else
                MPI_Iprobe(MPI_ANY_SOURCE, kLowerTag, MPI_COMM_WORLD, &arrived, &status);
            if (!arrived) return;
            double lower;
            MPI_Recv(&lower, 1, MPI_DOUBLE, status.MPI_SOURCE, kLowerTag, MPI_COMM_WORLD,
                     MPI_STATUS_IGNORE);
            ++received_;
            best.RaiseLower(lower);
            if (wait) return;
        }
    }

    Ranks ranks_;
    double sent_ = -HUGE_VAL;
    std::vector<int> sentTo_;
    int received_ = 0;
    std::deque<double> buffers_;  // stable addresses for the pending sends
    std::vector<MPI_Request> requests_;
};

// The witness of the rank holding the best one, on every rank.
Witness BestOfRanks(const Witness& mine, const Ranks& ranks) {
    const int best = RankOfLargest(mine.value.lower, ranks);
    Witness w = mine;
    MPI_Bcast(w.cell.data(), 3, MPI_INT, best, MPI_COMM_WORLD);
    BroadcastFrom(best, w.fractions.data(), 3);
    BroadcastFrom(best, &w.value.lower, 1);
    BroadcastFrom(best, &w.value.upper, 1);
    return w;
}

}  // namespace

JobSpec BlockOf(const JobSpec& spec, const Ranks& ranks) {
    JobSpec block = spec;
    const CellRange cells = BlockOfRange(spec.xBegin, spec.xEnd, ranks);
    block.xBegin = cells.begin;
    block.xEnd = cells.end;
    block.seedBegin = spec.SeedBegin();
    block.seedEnd = spec.SeedEnd();
    return block;
}

bool RunOnRanks(const JobSpec& spec, JobStates& states, const RunControl& control,
                const Ranks& ranks) {
    if (spec.xEnd - spec.xBegin < ranks.size)
        throw std::invalid_argument("fewer cells along x than ranks");
    const JobSpec block = BlockOf(spec, ranks);
    const auto kept = states.find(spec.Key());
    const bool done = kept != states.end() && kept->second.phase == Phase::Done;
    AgreeOnJob(spec.Key(), done, ranks);
    if (done) return true;
    JobState& state = states[block.Key()];

    // Search this block, trading lower bounds with the other ranks.
    RunControl searching = control;
    searching.searchOnly = true;
    LowerExchange exchange(ranks);
    BestWitness shared;
    searching.exchange = [&](BestWitness& best) {
        exchange(best);
        shared.RaiseLower(best.Lower());
    };
    const bool searched = state.phase != Phase::Search || RunJob(block, state, searching);
    if (!searched) return false;
    exchange.Drain(shared);

    // One claim and one witness for all: the largest bound of any block is
    // the claim, and no rank's witness may lie above it.
    const Witness witness = BestOfRanks(state.witness, ranks);
    const double claim = MaxOfRanks(std::max(state.searchUpper, witness.value.upper));
    if (state.phase == Phase::Verify) {
        state.searchUpper = claim;
        state.witness = witness;
    }
    if (!RunJob(block, state, control)) return false;

    // The blocks' verdicts, counts and times, as the job's whole state.
    JobState whole = state;
    whole.witness = witness;
    whole.searchUpper = claim;
    whole.failedColumns = SumOfRanks(state.failedColumns);
    whole.verified = whole.failedColumns == 0 && SumOfRanks(state.verified ? 0 : 1) == 0;
    whole.cellsRefined = SumOfRanks(state.cellsRefined);
    whole.boxesSplit = SumOfRanks(state.boxesSplit);
    for (std::size_t d = 0; d < whole.levels.bounded.size(); ++d) {
        whole.levels.bounded[d] = SumOfRanks(state.levels.bounded[d]);
        whole.levels.kept[d] = SumOfRanks(state.levels.kept[d]);
    }
    whole.seconds = MaxOfRanks(state.seconds);
    whole.searchSeconds = MaxOfRanks(state.searchSeconds);
    whole.columnDone.clear();
    states[spec.Key()] = whole;
    if (control.save) control.save();
    return true;
}

}  // namespace Extremes
