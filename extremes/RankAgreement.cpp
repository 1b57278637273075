#include "RankAgreement.h"

#include <mpi.h>

#include <stdexcept>
#include <vector>

#include "ToolFaults.h"

namespace Extremes {

namespace {

// FNV-1a: the same on every machine, unlike std::hash.
std::uint64_t HashOf(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) hash = (hash ^ std::uint8_t(c)) * 0x100000001b3ULL;
    return hash;
}

// What one rank holds of a job before it runs it. Whether its block is under
// way need not agree: a rank stopped before it first saved its block searches
// it again, and the claim, the largest bound of all blocks, still holds for
// the blocks verified before.
struct Standing {
    std::uint64_t job;   // the job's key, hashed
    std::uint64_t done;  // its checkpoint holds the whole job as done
};

}  // namespace

int RunAsRank(int& argc, char**& argv, int& rank, int& size, const std::function<int()>& command) {
    int provided = 0;
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &size);
    const int status = command();
    if (status != Platform::kDoneStatus && status != Platform::kNotVerifiedStatus)
        MPI_Abort(MPI_COMM_WORLD, status);
    MPI_Finalize();
    return status;
}

void AgreeOnCommandLine(int argc, char** argv, const Ranks& ranks) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += std::string(argv[i]) + '\0';
    const std::uint64_t mine = HashOf(commandLine);
    std::vector<std::uint64_t> all(ranks.size);
    MPI_Allgather(&mine, 1, MPI_UINT64_T, all.data(), 1, MPI_UINT64_T, MPI_COMM_WORLD);
    for (int r = 1; r < ranks.size; ++r)
        if (all[r] != all[0])
            throw std::runtime_error("rank " + std::to_string(r) +
                                     " was given another command line than rank 0");
}

void AgreeOnJob(const std::string& key, bool done, const Ranks& ranks) {
    const Standing mine = {HashOf(key), done};
    std::vector<Standing> all(ranks.size);
    MPI_Allgather(&mine, 2, MPI_UINT64_T, all.data(), 2, MPI_UINT64_T, MPI_COMM_WORLD);
    const auto standing = [](const Standing& s) { return s.done ? "done" : "not done"; };
    for (int r = 1; r < ranks.size; ++r) {
        const std::string ours = "rank " + std::to_string(r) + " and rank 0";
        if (all[r].job != all[0].job)
            throw std::runtime_error(ours + " run different jobs: their options differ");
        if (all[r].done != all[0].done)
            throw std::runtime_error(
                "the checkpoints of " + ours + " do not belong to one run: " + key + " is " +
                standing(all[r]) + " on rank " + std::to_string(r) + " but " + standing(all[0]) +
                " on rank 0 (remove every rank's checkpoint to start afresh)");
    }
}

double MaxOfRanks(double value) {
    double result;
    MPI_Allreduce(&value, &result, 1, MPI_DOUBLE, MPI_MAX, MPI_COMM_WORLD);
    return result;
}

std::uint64_t SumOfRanks(std::uint64_t value) {
    unsigned long long in = value, out;
    MPI_Allreduce(&in, &out, 1, MPI_UNSIGNED_LONG_LONG, MPI_SUM, MPI_COMM_WORLD);
    return out;
}

int RankOfLargest(double value, const Ranks& ranks) {
    struct {
        double value;
        int rank;
    } local{value, ranks.rank}, global;
    MPI_Allreduce(&local, &global, 1, MPI_DOUBLE_INT, MPI_MAXLOC, MPI_COMM_WORLD);
    return global.rank;
}

void BroadcastFrom(int from, double* values, int count) {
    MPI_Bcast(values, count, MPI_DOUBLE, from, MPI_COMM_WORLD);
}

}  // namespace Extremes
