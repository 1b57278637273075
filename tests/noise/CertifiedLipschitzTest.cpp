// The compiled-in Lipschitz constants: each witness's gradient norm lies in
// its enclosure, and no sampled gradient norm, in a dense random sample or
// around the witness where the norm peaks, goes above the upper end.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <string_view>

#include "CertifiedLipschitz.h"
#include "NoiseGradient.h"
#include "NoiseTestSupport.h"

namespace NoiseUnit {

// Found by argument-dependent lookup, so it lives beside the type.
void PrintTo(const CertifiedLipschitz& row, std::ostream* out) {
    *out << row.function << " on " << row.domain;
}

}  // namespace NoiseUnit

namespace {

using NoiseUnit::CertifiedLipschitz;

// The norm of the library's gradient of that name, carried with a 64-bit
// significand and rounded once.
double GradientNorm(std::string_view function, double x, double y, double z) {
    NoiseUnit::Gradient g{NAN, NAN, NAN};
    if (function == "Perlin") g = NoiseUnit::PerlinGradient(x, y, z);
    if (function == "pPerlin") g = NoiseUnit::pPerlinGradient(x, y, z);
    if (function == "noise2002") g = NoiseUnit::noiseGradientOf(2002, x, y, z);
    if (function == "noise1985") g = NoiseUnit::noiseGradientOf(1985, x, y, z);
    if (function == "opnoise2002") g = NoiseUnit::opnoiseGradientOf(2002, 5, 0.5, x, y, z);
    if (function == "opnoise1985") g = NoiseUnit::opnoiseGradientOf(1985, 5, 0.5, x, y, z);
    const long double gx = g.dx, gy = g.dy, gz = g.dz;
    return double(std::sqrt(gx * gx + gy * gy + gz * gz));
}

bool IsOctaveSum(std::string_view function) {
    return function.starts_with("opnoise");
}

// A function may have rows for several domains.
const CertifiedLipschitz& Row(std::string_view function, std::string_view domain) {
    for (const CertifiedLipschitz& row : NoiseUnit::CertifiedLipschitzConstants())
        if (row.function == function && row.domain == domain) return row;
    ADD_FAILURE() << "no row for " << function << " on " << domain;
    static const CertifiedLipschitz none{};
    return none;
}

class LipschitzRow : public NoiseTest::StartSettings,
                     public ::testing::WithParamInterface<CertifiedLipschitz> {};

TEST_P(LipschitzRow, WitnessNormLiesInTheEnclosure) {
    const CertifiedLipschitz& row = GetParam();
    const double norm = GradientNorm(row.function, row.x, row.y, row.z);
    EXPECT_EQ(norm, row.norm);
    EXPECT_LE(row.lower, norm);
    EXPECT_LE(norm, row.upper);
    // The raw generators and noise() are certified tightly; the octave sums'
    // upper end bounds each octave on its own (see the README).
    if (!IsOctaveSum(row.function)) {
        EXPECT_LE((row.upper - row.lower) / row.upper, 1e-9);
    }
}

// Around the witness the norm peaks: points within a few steps of the witness
// grid, and a little farther, are where a bound set too low would show.
TEST_P(LipschitzRow, NoNormNearTheWitnessExceedsTheUpperEnd) {
    const CertifiedLipschitz& row = GetParam();
    std::mt19937_64 random(1985);
    double highest = 0;
    for (const double radius : {0x1p-36, 0x1p-20, 0x1p-8}) {
        std::uniform_real_distribution<double> offset(-radius, radius);
        for (int n = 0; n < 20'000; ++n)
            highest =
                std::max(highest, GradientNorm(row.function, row.x + offset(random),
                                               row.y + offset(random), row.z + offset(random)));
    }
    EXPECT_LE(highest, row.upper);
    EXPECT_GE(highest, row.lower);
}

// A domain spelled for a test name: "x,y,z>=-4096" is "xyz_ge_minus4096",
// "-256<=x,y,z<4096" is "minus256_le_xyz_lt_4096".
std::string DomainName(std::string_view domain) {
    std::string name;
    for (std::size_t i = 0; i < domain.size(); ++i) {
        const char c = domain[i];
        const bool orEqual = i + 1 < domain.size() && domain[i + 1] == '=';
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (c == '-') {
            name += "minus";
        } else if (c == '<' || c == '>') {
            name += std::string("_") + (c == '<' ? 'l' : 'g') + (orEqual ? 'e' : 't') + "_";
            i += orEqual;
        } else if (c == ' ') {
            name += '_';
        }
    }
    return name;
}

// Rows are told apart by function and domain, so that a new domain of a
// function is tested without a change here.
std::string RowName(const ::testing::TestParamInfo<CertifiedLipschitz>& info) {
    return std::string(info.param.function) + "_" + DomainName(info.param.domain);
}

INSTANTIATE_TEST_SUITE_P(Table, LipschitzRow,
                         ::testing::ValuesIn(NoiseUnit::CertifiedLipschitzConstants().begin(),
                                             NoiseUnit::CertifiedLipschitzConstants().end()),
                         RowName);

struct SampleCase {
    std::string function;
    std::string domain;  // of the row whose upper end is checked
    double from, to;     // each coordinate drawn from [from, to), inside that domain
};

void PrintTo(const SampleCase& c, std::ostream* out) {
    *out << c.function << " on " << c.domain;
}

class LipschitzSample : public NoiseTest::StartSettings,
                        public ::testing::WithParamInterface<SampleCase> {};

TEST_P(LipschitzSample, NoSampledNormExceedsTheUpperEnd) {
    const SampleCase& c = GetParam();
    const CertifiedLipschitz& row = Row(c.function, c.domain);
    std::mt19937_64 random(2002);
    std::uniform_real_distribution<double> coordinate(c.from, c.to);
    double highest = 0;
    for (int n = 0; n < 400'000; ++n)
        highest = std::max(highest, GradientNorm(c.function, coordinate(random), coordinate(random),
                                                 coordinate(random)));
    EXPECT_LE(highest, row.upper);
}

// Two periods of the raw generators on their domains (the 1985 one from its
// lowest coordinate, where the shifted coordinate rounds), noise() folded
// from negative coordinates and beyond the period, and the octave sums.
INSTANTIATE_TEST_SUITE_P(TwoPeriods, LipschitzSample,
                         ::testing::Values(SampleCase{"Perlin", "x,y,z>=0", 0, 512},
                                           SampleCase{"pPerlin", "x,y,z>=-4096", -4096, -3584},
                                           SampleCase{"noise2002", "all x,y,z", -512, 0},
                                           SampleCase{"noise1985", "x,y,z>=-4096", 1e6, 1e6 + 512},
                                           SampleCase{"opnoise2002", "all x,y,z", -256, 256},
                                           SampleCase{"opnoise1985", "x,y,z>=-256", -256, 256}),
                         [](const auto& info) {
                             return info.param.function + "_" + DomainName(info.param.domain);
                         });

}  // namespace
