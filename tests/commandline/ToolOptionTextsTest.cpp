// Both tools read their options whole: a text that is not a number of the
// option's kind and range, or a combination no job can run, is refused before
// any work, with a line that names the option and what it takes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ToolFaults.h"
#include "ToolProcess.h"

namespace {

// One refused command line. It is plain data, so a new refusal is tested by adding a row to the
// table, with no new test code.
struct OptionTextCase {
    // Names the case's scratch folder as well as the case, so it must be unique and usable as a
    // folder name. Two cases sharing a name would empty each other's folder.
    const char* name;
    const char* tool;
    // Handed to execv word by word with no shell between, so an empty text or a leading space
    // reaches the tool exactly as written here.
    std::vector<std::string> arguments;
    // Compared whole, without its line break. Rewording a message or changing a limit in a tool
    // therefore means changing the rows that quote it.
    std::string line;  // the first line on standard error
};

class ToolOptionTexts : public testing::TestWithParam<OptionTextCase> {};

// Runs the tool in a folder emptied beforehand and checks three things: the usage status, the
// first line of the message and that the folder is still empty. The folder is the tool's working
// directory, so a relative name such as e.ck would show up there.
TEST_P(ToolOptionTexts, AreRefusedBeforeAnyWorkNamingTheOption) {
    const OptionTextCase& c = GetParam();
    const std::string folder = ToolTesting::FreshFolder(c.name);
    const ToolTesting::Finished run = ToolTesting::RunTool(c.tool, c.arguments, folder);
    // A tool that could not be started gives 127 and one still running after ten seconds gives -1,
    // so both fail here, with whatever was on standard error shown.
    EXPECT_EQ(run.status, Platform::kUsageStatus) << run.error;
    // Only the first line counts, since the usage text follows it. With no line break at all, find
    // gives npos and the whole text is compared.
    EXPECT_EQ(run.error.substr(0, run.error.find('\n')), c.line);
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the tool wrote a file";
}

// Some ranges depend on the rest of the command line. In 40:42x the second number must lie above
// the first, hence 41 to 256, while 0:257 gives 1 to 256. The row with 18446744073709551616 is 2
// to the 64th, which would wrap to 0, a valid count, if the overflow went unnoticed. For
// persistence, nan is refused as no number at all, but 1.5 as a number outside its range. The row
// with ./d.ck shows that two spellings of one file count as the same file.
const OptionTextCase kCases[] = {
    {"PassesNegative",
     DISTRIBUTION_TOOL,
     {"--passes", "-1"},
     "distribution: --passes: '-1' is not a whole number from 0 to 1000000"},
    {"PassesExponent",
     DISTRIBUTION_TOOL,
     {"--passes", "1e3"},
     "distribution: --passes: '1e3' is not a whole number from 0 to 1000000"},
    {"PassesTrailingGarbage",
     DISTRIBUTION_TOOL,
     {"--passes", "12abc"},
     "distribution: --passes: '12abc' is not a whole number from 0 to 1000000"},
    {"PassesEmpty",
     DISTRIBUTION_TOOL,
     {"--passes", ""},
     "distribution: --passes: '' is not a whole number from 0 to 1000000"},
    {"PassesBeyond64Bits",
     DISTRIBUTION_TOOL,
     {"--passes", "18446744073709551616"},
     "distribution: --passes: '18446744073709551616' is not a whole number from 0 to 1000000"},
    {"PassesLeadingSpace",
     DISTRIBUTION_TOOL,
     {"--passes", " 3"},
     "distribution: --passes: ' 3' is not a whole number from 0 to 1000000"},
    {"DistributionThreadsAboveTheLimit",
     DISTRIBUTION_TOOL,
     {"--threads", "100000"},
     "distribution: --threads: '100000' is not a whole number from 1 to 1024"},
    {"DistributionFunctionUnknown",
     DISTRIBUTION_TOOL,
     {"--function", "perlin"},
     "distribution: --function: 'perlin' is not one of Perlin, pPerlin, noise2002, noise1985, "
     "opnoise2002, opnoise1985"},
    {"ExtremesThreadsAboveTheLimit",
     EXTREMES_TOOL,
     {"--threads", "1025"},
     "extremes: --threads: '1025' is not a whole number from 1 to 1024"},
    {"ThreadsFraction",
     EXTREMES_TOOL,
     {"--threads", "2.5"},
     "extremes: --threads: '2.5' is not a whole number from 1 to 1024"},
    {"OctavesNegative",
     EXTREMES_TOOL,
     {"--octaves", "-1"},
     "extremes: --octaves: '-1' is not a whole number from 1 to 8"},
    {"OctavesExponent",
     EXTREMES_TOOL,
     {"--octaves", "5e0"},
     "extremes: --octaves: '5e0' is not a whole number from 1 to 8"},
    {"PersistenceTrailingGarbage",
     EXTREMES_TOOL,
     {"--persistence", "0.5x"},
     "extremes: --persistence: '0.5x' is not a number"},
    {"PersistenceAboveOne",
     EXTREMES_TOOL,
     {"--persistence", "1.5"},
     "extremes: --persistence: '1.5' is not a number in (0, 1]"},
    {"PersistenceNotANumber",
     EXTREMES_TOOL,
     {"--persistence", "nan"},
     "extremes: --persistence: 'nan' is not a number"},
    {"TailsTrailingGarbage",
     EXTREMES_TOOL,
     {"--tails", "0.9,0.9x"},
     "extremes: --tails: '0.9x' is not a number"},
    {"XCellsTrailingGarbage",
     EXTREMES_TOOL,
     {"--x-cells", "40:42x"},
     "extremes: --x-cells: '42x' is not a whole number from 41 to 256"},
    {"XCellsBeyondThePeriod",
     EXTREMES_TOOL,
     {"--x-cells", "0:257"},
     "extremes: --x-cells: '257' is not a whole number from 1 to 256"},
    {"XCellsOneEnd", EXTREMES_TOOL, {"--x-cells", "40"}, "extremes: --x-cells: '40' is not A:B"},
    {"OctantTooShort",
     EXTREMES_TOOL,
     {"--octant", "+-"},
     "extremes: --octant: '+-' is not three signs such as +-+, nor all"},
    // Combinations: each would have run for hours before failing.
    {"OctaveSumInEveryOctant",
     EXTREMES_TOOL,
     {"--function", "opnoise2002", "--octant", "all"},
     "extremes: --octant: the octave sum is searched on its domain only (+++)"},
    {"TailsOneShort",
     EXTREMES_TOOL,
     {"--function", "opnoise2002", "--tails", "0.9,0.9"},
     "extremes: --tails: 5 octaves take 3 bounds (of the sums of 2 to 4 octaves), not 2"},
    {"LatticeSumBeyondFiveOctaves",
     EXTREMES_TOOL,
     {"--function", "opnoise1985", "--octaves", "6"},
     "extremes: --octaves: the 1985 octave sum on its full domain is searched for at most 5 "
     "octaves (--domain classic takes more)"},
    {"DistributionCheckpointEmpty",
     DISTRIBUTION_TOOL,
     {"--checkpoint", ""},
     "distribution: --checkpoint: '' is not a file name"},
    {"DistributionExactEmpty",
     DISTRIBUTION_TOOL,
     {"--exact", ""},
     "distribution: --exact: '' is not a file name"},
    // A second write to one file would replace the first: a table over the
    // checkpoint, or two tables in one file.
    {"ExtremesTableOverTheCheckpoint",
     EXTREMES_TOOL,
     {"--checkpoint", "e.ck", "--table", "e.ck"},
     "extremes: --table: 'e.ck' is the file of --checkpoint"},
    {"DistributionTableOverTheCheckpoint",
     DISTRIBUTION_TOOL,
     {"--checkpoint", "d.ck", "--table", "./d.ck"},
     "distribution: --table: './d.ck' is the file of --checkpoint"},
    {"DistributionTwoTablesInOneFile",
     DISTRIBUTION_TOOL,
     {"--table", "t.tsv", "--histogram", "t.tsv"},
     "distribution: --histogram: 't.tsv' is the file of --table"},
};

// Makes one test of each row, so a failure names the row and the others still run.
INSTANTIATE_TEST_SUITE_P(BadTexts, ToolOptionTexts, testing::ValuesIn(kCases), CaseNames::ByName{});

}  // namespace
