/*
 * Checks that NoiseBulk::ExactRow gives the same doubles as one NoiseUnit call per sample, for
 * each of the four functions, with rows along all three axes. Each case fills one output row in a
 * single call, then compares it sample by sample with Exact.
 */
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "BulkTesting.h"

namespace {

using namespace BulkTesting;

struct ExactCase {
    const char* name;
    Function function;
    std::int32_t version;
    Line line;
};

// The 0 in each line sits on the axis the row runs along, where Exact puts t in its place.
const ExactCase kExactCases[] = {
    {"PerlinAlongX", Function::Perlin, kImproved, {0, 1.25, -3.5, Axis::X}},
    {"pPerlinAlongY", Function::pPerlin, kImproved, {-7.75, 0, 2.5, Axis::Y}},
    {"NoiseImprovedAlongZ", Function::Noise, kImproved, {-1.5, 0.3, 0, Axis::Z}},
    {"NoiseLatticeAlongX", Function::Noise, kLattice, {0, -0.3, 9.1, Axis::X}},
    {"OctavesImprovedAlongY", Function::OctaveNoise, kImproved, {4.2, 0, -2.2, Axis::Y}},
    {"OctavesLatticeAlongZ", Function::OctaveNoise, kLattice, {-4.2, 3.3, 0, Axis::Z}},
};

class ExactRowTest : public ::testing::TestWithParam<ExactCase> {
  protected:
    static void SetUpTestSuite() { NoiseBulk::Prepare(); }
};

TEST_P(ExactRowTest, EverySampleIsTheNoiseUnitsValueBitForBit) {
    const ExactCase& c = GetParam();
    // Runs from -6 to about 8.76, so both signs and many cells are met.
    const std::vector<double> t = Steps(-6.0, 0.037, 400);
    std::vector<double> out(t.size());
    NoiseBulk::ExactRow(c.function, c.version, c.line, t, out);
    // Comparing bits tells -0.0 from 0.0, which == on doubles would let pass.
    for (std::size_t i = 0; i < t.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(out[i]),
                  std::bit_cast<std::uint64_t>(Exact(c.function, c.version, c.line, t[i])))
            << "t = " << t[i];
}

INSTANTIATE_TEST_SUITE_P(Rows, ExactRowTest, ::testing::ValuesIn(kExactCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
