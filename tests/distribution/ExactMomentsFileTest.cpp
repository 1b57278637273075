// The kept file of exact moments is trusted only when it holds them all: a
// file cut short, at a line or inside one, or with a row out of order or out
// of range, is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "DistributionTable.h"
#include "ExactMoments.h"

namespace {

using namespace Distribution;

std::string KeptText() {
    std::ifstream in(EXACT_MOMENTS_FILE);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ExactMomentsFile, TheKeptFileHoldsEveryMoment) {
    EXPECT_EQ(ExactRowsFault(ParseTable(KeptText())), "");
}

TEST(ExactMomentsFile, AFileCutInsideALineIsNoTable) {
    const std::string text = KeptText();
    for (const std::size_t cut : {5, 30})  // inside the last line
        EXPECT_THROW(ParseTable(text.substr(0, text.size() - cut)), std::runtime_error) << cut;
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
    std::vector<TableRow> rows = ParseTable(KeptText());
    ASSERT_EQ(rows[4].statistic, "mean");
    ASSERT_EQ(rows[3].statistic, "variance");
    GetParam().apply(rows);
    EXPECT_NE(ExactRowsFault(rows), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedExactMoments, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return info.param.name;
                         });

}  // namespace
