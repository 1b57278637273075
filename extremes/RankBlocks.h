#pragma once

// How the ranks of an MPI run share a job's cells along x: rank r of n takes
// the r-th of n blocks as equal as whole cells allow, in order, so that the
// blocks cover the job's range once. Plain arithmetic, no MPI: any job with a
// column range can be split the same way. And the names a rank goes by.

#include <string>

namespace Extremes {

struct Ranks {
    int rank = 0;
    int size = 1;
};

struct CellRange {
    int begin = 0, end = 0;  // cells begin to end - 1
};

// The block of [begin, end) that the rank takes; empty when there are more
// ranks than cells.
inline CellRange BlockOfRange(int begin, int end, const Ranks& ranks) {
    const long cells = end - begin;
    return {begin + int(cells * ranks.rank / ranks.size),
            begin + int(cells * (ranks.rank + 1) / ranks.size)};
}

// The tool's name in its messages: "extremes (rank 1 of 2)" on a rank of a
// run of several.
inline std::string RankedToolName(const std::string& tool, const Ranks& ranks) {
    if (ranks.size == 1) return tool;
    return tool + " (rank " + std::to_string(ranks.rank) + " of " + std::to_string(ranks.size) +
           ")";
}

// Each rank keeps the state of its own blocks: FILE.rank<r>of<n>.
inline std::string RankCheckpoint(const std::string& checkpoint, const Ranks& ranks) {
    if (ranks.size == 1) return checkpoint;
    return checkpoint + ".rank" + std::to_string(ranks.rank) + "of" + std::to_string(ranks.size);
}

}  // namespace Extremes
