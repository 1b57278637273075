// The Lipschitz table the tool writes: only verified rows enter it, a run
// replaces the rows of its own functions and domains and keeps the others,
// and the text reads back bit for bit; an extremes table is not one, and a
// file that is not a table is never replaced.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LipschitzTable.h"
#include "TableRows.h"

namespace {

using namespace Extremes;

LipschitzRow Row(const std::string& function, const std::string& domain, double lower,
                 bool verified) {
    return {function, domain, lower,   lower + 1e-10, 0.1, 0x1.fffffffffffffp+7,
            -4096,    lower,  verified};
}

TEST(MergedLipschitzTable, TakesOnlyVerifiedRowsAndKeepsTheOthers) {
    const std::vector<LipschitzRow> existing = {Row("Perlin", "x,y,z>=0", 3.0, true),
                                                Row("pPerlin", "x,y,z>=-4096", 2.0, true)};
    const std::vector<LipschitzRow> fresh = {
        Row("Perlin", "x,y,z>=0", 3.5, true),                       // replaces the first
        Row("pPerlin", "x,y,z>=-4096", 2.2, false),                 // fails: the old row stays
        Row("Perlin", "x,y,z>=0, x cells 0:2 mod 256", 3.2, true),  // a new domain
        Row("noise2002", "all x,y,z", 1.7, false)};                 // fails: left out
    const std::vector<LipschitzRow> merged = MergedLipschitzTable(existing, fresh);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].lower, 3.5);
    EXPECT_EQ(merged[1].lower, 2.0);
    EXPECT_EQ(merged[2].domain, "x,y,z>=0, x cells 0:2 mod 256");

    const std::vector<LipschitzRow> again = ParseLipschitzTable(LipschitzTableText(merged));
    ASSERT_EQ(again.size(), merged.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].function, merged[i].function);
        EXPECT_EQ(again[i].domain, merged[i].domain);
        EXPECT_EQ(again[i].upper, merged[i].upper);
        EXPECT_EQ(again[i].y, merged[i].y);
        EXPECT_EQ(again[i].norm, merged[i].norm);
        EXPECT_TRUE(again[i].verified);
    }
    EXPECT_FALSE(
        ParseLipschitzTable(LipschitzTableText({Row("Perlin", "x", 1, false)}))[0].verified);
    // The extremes table's header is another table's.
    EXPECT_TRUE(
        ParseLipschitzTable(TableText({{"Perlin", "max", "x,y,z>=0", 1, 1, 1, 2, 3, 1, true}}))
            .empty());
}

std::string Contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only an empty file or a table takes the rows; any other text, even a single
// line of it or another table's header, stays as it is and the merge throws.
TEST(MergeIntoLipschitzFile, ReplacesOnlyATable) {
    const std::string header = LipschitzTableText({});
    struct Case {
        const char* name;
        std::string text;
        bool table;
    };
    const std::vector<Case> cases = {
        {"empty", "", true},
        {"header alone", header, true},
        {"a table", LipschitzTableText({Row("pPerlin", "x,y,z>=-4096", 2.0, true)}), true},
        {"one line of notes", "notes\n", false},
        {"one line without its end", "notes", false},
        {"the extremes table's header", TableText({}), false},
        {"a damaged row", header + "Perlin\tx,y,z>=0\t1\n", false},
    };
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("lipschitz_table_" + std::to_string(::getpid()) + ".tsv"))
                                 .string();
    for (const Case& c : cases) {
        std::ofstream(path) << c.text;
        const std::vector<LipschitzRow> fresh = {Row("Perlin", "x,y,z>=0", 3.0, true)};
        if (c.table) {
            EXPECT_NO_THROW(MergeIntoLipschitzFile(path, fresh)) << c.name;
            const std::vector<LipschitzRow> rows = ParseLipschitzTable(Contents(path));
            ASSERT_FALSE(rows.empty()) << c.name;
            EXPECT_EQ(rows.back().function, "Perlin") << c.name;
        } else {
            EXPECT_THROW(MergeIntoLipschitzFile(path, fresh), std::runtime_error) << c.name;
            EXPECT_EQ(Contents(path), c.text) << c.name;
        }
    }
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".lock");
}

}  // namespace
