// The kept file of exact moments is trusted only when it holds them all and
// its checksum matches: a file cut short, at a line or inside one, with a row
// out of order or out of range, with a changed digit or without its checksum
// line, is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "DistributionTable.h"
#include "ExactMoments.h"
#include "ExactMomentsFile.h"

namespace {

using namespace Distribution;

std::string KeptText() {
    std::ifstream in(EXACT_MOMENTS_FILE);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ExactMomentsFile, TheKeptFileHoldsEveryMoment) {
    EXPECT_EQ(ExactRowsFault(ParseExactMoments(KeptText())), "");
}

// The tool writes its rows back byte for byte, checksum line included.
TEST(ExactMomentsFile, TheKeptFileIsWhatTheToolWritesForItsRows) {
    EXPECT_EQ(ExactMomentsText(ParseExactMoments(KeptText())), KeptText());
}

TEST(ExactMomentsFile, AFileCutInsideALineIsNoTable) {
    const std::string text = KeptText();
    for (const std::size_t cut : {5, 30})  // inside the checksum line, inside the last row
        EXPECT_THROW(ParseExactMoments(text.substr(0, text.size() - cut)), std::runtime_error)
            << cut;
}

struct Damage {
    std::string name;
    std::function<void(std::vector<TableRow>&)> apply;
};

const Damage kDamages[] = {
    {"LastRowLost", [](std::vector<TableRow>& rows) { rows.pop_back(); }},
    {"RowTwice", [](std::vector<TableRow>& rows) { rows.back() = rows.front(); }},
    {"RowOfAnotherFunction", [](std::vector<TableRow>& rows) { rows[0].function = "noise"; }},
    {"SampledRow", [](std::vector<TableRow>& rows) { rows[1].method = "sampled 268435456"; }},
    {"InvertedInterval",
     [](std::vector<TableRow>& rows) { std::swap(rows[3].lower, rows[3].upper); }},
    {"NotANumber", [](std::vector<TableRow>& rows) { rows[2].upper = NAN; }},
    {"NegativeVariance", [](std::vector<TableRow>& rows) { rows[1].lower = -1; }},
    {"MeanOutsideTheRange", [](std::vector<TableRow>& rows) { rows[4].upper = 2; }},
};

class DamagedExactMoments : public testing::TestWithParam<Damage> {};

TEST_P(DamagedExactMoments, AreRefused) {
    std::vector<TableRow> rows = ParseExactMoments(KeptText());
    ASSERT_EQ(rows[4].statistic, "mean");
    ASSERT_EQ(rows[3].statistic, "variance");
    GetParam().apply(rows);
    EXPECT_NE(ExactRowsFault(rows), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedExactMoments, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return info.param.name;
                         });

// The text with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    if (const std::size_t at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

struct TextDamage {
    std::string name;
    std::function<std::string(const std::string&)> apply;
};

const TextDamage kTextDamages[] = {
    // Still in range and in order: only the checksum tells it from the
    // file the tool wrote.
    {"ChangedDigit",
     [](const std::string& text) {
         return Replaced(text, "noise1985\tmean\t0x1p-1\t0x1p-1\t",
                         "noise1985\tmean\t0x1.1p-1\t0x1.1p-1\t");
     }},
    {"RemovedRow",
     [](const std::string& text) {
         return Replaced(text, "pPerlin\tmean\t0x0p+0\t0x0p+0\texact\n", "");
     }},
    // As in a file written before the tool kept checksums.
    {"RemovedChecksumLine",
     [](const std::string& text) { return text.substr(0, text.rfind("# xxh3 ")); }},
    {"WrongChecksum",
     [](std::string text) {
         char& digit = text[text.size() - 2];
         digit = digit == '0' ? '1' : '0';
         return text;
     }},
};

class DamagedExactMomentsText : public testing::TestWithParam<TextDamage> {};

TEST_P(DamagedExactMomentsText, AreRefused) {
    const std::string kept = KeptText();
    const std::string damaged = GetParam().apply(kept);
    ASSERT_NE(damaged, kept);
    EXPECT_THROW(ParseExactMoments(damaged), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Text, DamagedExactMomentsText, testing::ValuesIn(kTextDamages),
                         [](const testing::TestParamInfo<TextDamage>& info) {
                             return info.param.name;
                         });

}  // namespace
