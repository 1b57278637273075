// The compiled-in Lipschitz constants: each witness's gradient norm lies in
// its enclosure, and no sampled gradient norm, in a dense random sample or
// around the witness where the norm peaks, goes above the upper end.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <random>
#include <string>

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

// A test name from a function and its domain: x<-4096,y>=-4096 becomes
// x_lt_m4096_y_ge_m4096.
std::string CaseName(std::string_view function, std::string_view domain) {
    std::string name = std::string(function) + "_";
    for (std::size_t i = 0; i < domain.size(); ++i) {
        const char c = domain[i];
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (c == '-')
            name += 'm';
        else if (c == '<' && i + 1 < domain.size() && domain[i + 1] == '=')
            name += "_le_", ++i;
        else if (c == '>' && i + 1 < domain.size() && domain[i + 1] == '=')
            name += "_ge_", ++i;
        else if (c == '<')
            name += "_lt_";
        else
            name += '_';
    }
    return name;
}

std::string RowName(const ::testing::TestParamInfo<CertifiedLipschitz>& info) {
    return CaseName(info.param.function, info.param.domain);
}

INSTANTIATE_TEST_SUITE_P(Table, LipschitzRow,
                         ::testing::ValuesIn(NoiseUnit::CertifiedLipschitzConstants().begin(),
                                             NoiseUnit::CertifiedLipschitzConstants().end()),
                         RowName);

struct SampleCase {
    std::string function, domain;
    std::array<double, 3> from, to;  // each coordinate drawn from [from, to)
    int points = 400'000;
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
    std::array<std::uniform_real_distribution<double>, 3> coordinate;
    for (int a = 0; a < 3; ++a)
        coordinate[a] = std::uniform_real_distribution<double>(c.from[a], c.to[a]);
    double highest = 0;
    for (int n = 0; n < c.points; ++n)
        highest = std::max(highest, GradientNorm(c.function, coordinate[0](random),
                                                 coordinate[1](random), coordinate[2](random)));
    EXPECT_LE(highest, row.upper);
}

SampleCase Cube(std::string function, std::string domain, double from, double to,
                int points = 400'000) {
    return {std::move(function), std::move(domain), {from, from, from}, {to, to, to}, points};
}

// Two periods of pPerlin below -4096 along the axes of the octant (whose
// polynomials take fractions in [-1, 0]) and from -4096 along the others.
SampleCase Octant(const std::string& signs) {
    SampleCase c{"pPerlin", "", {}, {}};
    const char* names[] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        const bool below = signs[a] == '-';
        c.domain += std::string(a ? "," : "") + names[a] + (below ? "<-4096" : ">=-4096");
        c.from[a] = below ? -4096 - 512 : -4096;
        c.to[a] = below ? -4096 : -4096 + 512;
    }
    return c;
}

// Two periods of the raw generators on their domains (the 1985 one from its
// lowest coordinate, where the shifted coordinate rounds), noise() folded
// from negative coordinates and beyond the period, and the octave sums.
INSTANTIATE_TEST_SUITE_P(TwoPeriods, LipschitzSample,
                         ::testing::Values(Cube("Perlin", "x,y,z>=0", 0, 512),
                                           Cube("pPerlin", "x,y,z>=-4096", -4096, -3584),
                                           Cube("noise2002", "all x,y,z", -512, 0),
                                           Cube("noise1985", "x,y,z>=-4096", 1e6, 1e6 + 512),
                                           Cube("opnoise2002", "all x,y,z", -256, 256),
                                           Cube("opnoise1985", "x,y,z>=-256", -256, 256),
                                           Cube("opnoise1985", "-256<=x,y,z<4096", 3840, 4096)),
                         [](const auto& info) {
                             return CaseName(info.param.function, info.param.domain);
                         });

// The extrapolating octants of pPerlin, and the 1985 octave sum from -4096:
// where every octave extrapolates along every axis (below -2048), across the
// whole bounded domain, far out, where the octaves' shifts round apart, and
// below -4096, where the first octave extrapolates too.
INSTANTIATE_TEST_SUITE_P(
    Extrapolating, LipschitzSample,
    ::testing::Values(Octant("-++"), Octant("+-+"), Octant("++-"), Octant("--+"), Octant("-+-"),
                      Octant("+--"), Octant("---"),
                      Cube("opnoise1985", "-4096<=x,y,z<4096", -4096, -2048, 2'000'000),
                      Cube("opnoise1985", "-4096<=x,y,z<4096", -4096, 4096, 2'000'000),
                      Cube("opnoise1985", "x,y,z>=-4096", 0x1p45, 0x1p45 + 4096, 1'000'000),
                      Cube("opnoise1985", "all x,y,z", -8192, -4096, 1'000'000)),
    [](const auto& info) {
        return CaseName(info.param.function, info.param.domain) + "_" + std::to_string(info.index);
    });

}  // namespace
