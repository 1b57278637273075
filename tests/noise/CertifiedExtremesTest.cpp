// The compiled-in table of certified extremes: each witness evaluates into its
// enclosure, a dense random sample never leaves the certified range, and the
// clamp of noise() fires exactly as the table says.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "CertifiedExtremes.h"
#include "NoiseTestSupport.h"
#include "NoiseUnit.h"

namespace NoiseUnit {

// Found by argument-dependent lookup, so it lives beside the type.
void PrintTo(const CertifiedExtreme& row, std::ostream* out) {
    *out << row.function << " " << row.extreme << " on " << row.domain;
}

}  // namespace NoiseUnit

namespace {

using NoiseUnit::CertifiedExtreme;

// The library's own function of that name.
double Evaluate(std::string_view function, double x, double y, double z) {
    if (function == "Perlin") return NoiseUnit::Perlin(x, y, z);
    if (function == "pPerlin") return NoiseUnit::pPerlin(x, y, z);
    if (function == "noise2002") return NoiseUnit::noiseOf(2002, x, y, z);
    if (function == "noise1985") return NoiseUnit::noiseOf(1985, x, y, z);
    if (function == "opnoise2002") return NoiseUnit::opnoiseOf(2002, 5, 0.5, x, y, z);
    if (function == "opnoise1985") return NoiseUnit::opnoiseOf(1985, 5, 0.5, x, y, z);
    ADD_FAILURE() << "unknown function " << function;
    return NAN;
}

// The row on the domain given, or by default on the function's whole domain.
const CertifiedExtreme& Row(std::string_view function, std::string_view extreme,
                            std::string_view domain = {}) {
    for (const CertifiedExtreme& row : NoiseUnit::CertifiedExtremes())
        if (row.function == function && row.extreme == extreme &&
            (domain.empty() ? row.domain == "x,y,z>=0" || row.domain == "x,y,z>=-4096" ||
                                  row.domain == "all x,y,z"
                            : row.domain == domain))
            return row;
    ADD_FAILURE() << "no row for " << function << " " << extreme;
    static const CertifiedExtreme none{};
    return none;
}

// [lower, upper] widened by `ulps` doubles on each side: the library rounds
// where the certified bounds hold for the exact function.
bool WithinUlps(double value, double lower, double upper, int ulps) {
    for (int i = 0; i < ulps; ++i) {
        lower = std::nextafter(lower, -INFINITY);
        upper = std::nextafter(upper, INFINITY);
    }
    return value >= lower && value <= upper;
}

class CertifiedRow : public ::testing::TestWithParam<CertifiedExtreme> {};

// The 1985 octave sum's rows for every coordinate from a bound up: beyond the
// tight rows' bound the library's rounded shifts set each octave apart, and
// only each octave's own range bounds the sum, so these rows are wide.
bool EachOctaveApart(const CertifiedExtreme& row) {
    return row.function == "opnoise1985" && row.domain.starts_with("x,y,z>=");
}

TEST_P(CertifiedRow, WitnessEvaluatesIntoANarrowEnclosure) {
    const CertifiedExtreme& row = GetParam();
    EXPECT_LE(row.lower, row.upper);
    EXPECT_LE(row.upper - row.lower, EachOctaveApart(row) ? 0.2 : 1e-9);
    const double value = Evaluate(row.function, row.x, row.y, row.z);
    EXPECT_EQ(value, row.value);
    EXPECT_TRUE(WithinUlps(value, row.lower, row.upper, 2))
        << value << " outside [" << row.lower << ", " << row.upper << "]";
}

std::string RowName(const ::testing::TestParamInfo<CertifiedExtreme>& info) {
    std::string name = std::string(info.param.function) + "_" + std::string(info.param.extreme);
    for (char c : info.param.domain)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c
                : c == '<'                                  ? 'L'
                : c == '>'                                  ? 'G'
                                                            : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, CertifiedRow,
                         ::testing::ValuesIn(NoiseUnit::CertifiedExtremes().begin(),
                                             NoiseUnit::CertifiedExtremes().end()),
                         RowName);

struct SampleCase {
    std::string function;
    double from, to;     // each coordinate drawn from [from, to)
    std::string domain;  // of the rows compared with; empty for the whole domain
};

void PrintTo(const SampleCase& c, std::ostream* out) {
    *out << c.function;
}

class DenseSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(DenseSample, NeverLeavesTheCertifiedRange) {
    const SampleCase& c = GetParam();
    const CertifiedExtreme& max = Row(c.function, "max", c.domain);
    const CertifiedExtreme& min = Row(c.function, "min", c.domain);
    std::mt19937_64 random(2002);
    std::uniform_real_distribution<double> coordinate(c.from, c.to);
    double lowest = INFINITY, highest = -INFINITY;
    for (int n = 0; n < 2'000'000; ++n) {
        const double x = coordinate(random), y = coordinate(random), z = coordinate(random);
        const double value = Evaluate(c.function, x, y, z);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_TRUE(WithinUlps(lowest, min.lower, max.upper, 2)) << lowest;
    EXPECT_TRUE(WithinUlps(highest, min.lower, max.upper, 2)) << highest;
}

INSTANTIATE_TEST_SUITE_P(
    TwoPeriods, DenseSample,
    ::testing::Values(SampleCase{"Perlin", 0, 512, ""}, SampleCase{"pPerlin", -4096, -3584, ""},
                      SampleCase{"opnoise2002", -256, 256, ""},
                      SampleCase{"opnoise1985", -4096, -3584, "-4096<=x,y,z<4096"}),
    [](const auto& info) { return info.param.function; });

using NoiseClamp = NoiseTest::StartSettings;

// The improved noise exceeds 1 in magnitude at both ends, so noise() clamps
// there: it returns exactly 1 at the maximum's witness and exactly 0 at the
// minimum's. The 1985 noise stays inside (-1, 1) on its classic domain, so its
// noise() never clamps there.
TEST_F(NoiseClamp, FiresForTheImprovedNoiseOnlyAtItsExtremes) {
    const CertifiedExtreme& max2002 = Row("Perlin", "max");
    const CertifiedExtreme& min2002 = Row("Perlin", "min");
    ASSERT_GT(max2002.lower, 1.0);
    ASSERT_LT(min2002.upper, -1.0);
    EXPECT_GT(max2002.value, 1.0);
    EXPECT_EQ(NoiseUnit::noise(max2002.x, max2002.y, max2002.z), 1.0);
    EXPECT_EQ(NoiseUnit::noise(min2002.x, min2002.y, min2002.z), 0.0);
    // Folding makes the mirrored point the same.
    EXPECT_EQ(NoiseUnit::noise(-max2002.x, max2002.y, -max2002.z), 1.0);

    EXPECT_LT(Row("pPerlin", "max").upper, 1.0);
    EXPECT_GT(Row("pPerlin", "min").lower, -1.0);
    EXPECT_LT(Row("noise1985", "max").upper, 1.0);
    EXPECT_GT(Row("noise1985", "min").lower, 0.0);
}

}  // namespace
