// The ranks' blocks of a job's cells: in rank order they tile the range once,
// and no two differ by more than one cell.

#include <gtest/gtest.h>

#include <algorithm>

#include "RankBlocks.h"

namespace {

using namespace Extremes;

TEST(RankBlocks, TileTheRangeInRankOrder) {
    struct Case {
        int begin, end;
    };
    for (const Case c : {Case{0, 256}, Case{40, 44}, Case{3, 5}, Case{255, 256}, Case{7, 200}})
        for (int size = 1; size <= 9; ++size) {
            int next = c.begin, smallest = c.end - c.begin, largest = 0;
            for (int rank = 0; rank < size; ++rank) {
                const CellRange block = BlockOfRange(c.begin, c.end, {rank, size});
                EXPECT_EQ(block.begin, next) << c.begin << ":" << c.end << " rank " << rank;
                EXPECT_LE(block.begin, block.end);
                next = block.end;
                smallest = std::min(smallest, block.end - block.begin);
                largest = std::max(largest, block.end - block.begin);
            }
            EXPECT_EQ(next, c.end) << c.begin << ":" << c.end << " on " << size << " ranks";
            EXPECT_LE(largest - smallest, 1) << c.begin << ":" << c.end << " on " << size;
        }
}

}  // namespace
