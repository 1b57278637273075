// The table the tool writes: only verified rows enter it, and a run replaces
// the rows of its own jobs and keeps the others.

#include <gtest/gtest.h>

#include "TableRows.h"

namespace {

using namespace Extremes;

TableRow Row(const std::string& function, const std::string& domain, double lower, bool verified) {
    return {function, "max", domain, lower, lower + 1e-10, 1, 2, 3, lower, verified};
}

TEST(MergedTable, TakesOnlyVerifiedRowsAndKeepsTheOthers) {
    const std::vector<TableRow> existing = {Row("Perlin", "x,y,z>=0", 1.0, true),
                                            Row("pPerlin", "x,y,z>=-4096", 0.5, true)};
    const std::vector<TableRow> fresh = {
        Row("Perlin", "x,y,z>=0", 1.5, true),                       // replaces the first
        Row("pPerlin", "x,y,z>=-4096", 0.7, false),                 // fails: the old row stays
        Row("Perlin", "x,y,z>=0, x cells 0:2 mod 256", 1.2, true),  // a new domain
        Row("noise2002", "all x,y,z", 0.9, false)};                 // fails: left out
    const std::vector<TableRow> merged = MergedTable(existing, fresh);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].lower, 1.5);
    EXPECT_EQ(merged[1].lower, 0.5);
    EXPECT_EQ(merged[2].domain, "x,y,z>=0, x cells 0:2 mod 256");
    for (const TableRow& row : merged) EXPECT_TRUE(row.verified) << row.function;

    // Written and read back, the rows keep every bit and their mark.
    const std::vector<TableRow> again = ParseTable(TableText(merged));
    ASSERT_EQ(again.size(), merged.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].lower, merged[i].lower);
        EXPECT_EQ(again[i].verified, merged[i].verified);
    }
    EXPECT_FALSE(ParseTable(TableText({Row("Perlin", "x", 1, false)}))[0].verified);
}

}  // namespace
