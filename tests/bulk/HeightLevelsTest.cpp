// The 16-bit levels of a height map: the rounding of a value onto 0..65535,
// and rows whose levels, decided on the fast values, equal the levels of the
// exact values, on every instruction set the processor offers.

#include "HeightLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "BulkTesting.h"
#include "FloatFault.h"

namespace {

using namespace BulkTesting;
using NoiseBulk::HeightLevel;

struct LevelCase {
    const char* name;
    double value;
    std::uint16_t level;
};

const LevelCase kLevels[] = {
    {"Zero", 0.0, 0},
    {"One", 1.0, 65535},
    {"OneStep", 1.0 / 65535, 1},
    // 0.5 × 65535 = 32767.5: halves round up.
    {"HalfRoundsUp", 0.5, 32768},
    {"JustBelowHalfRoundsDown", std::nextafter(0.5, 0.0), 32767},
    {"LastStepBelowOne", 65534.0 / 65535, 65534},
    {"BelowZeroClamps", -0.25, 0},
    {"AboveOneClamps", 1.5, 65535},
    {"NotANumberIsZero", std::numeric_limits<double>::quiet_NaN(), 0},
};

class HeightLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(HeightLevelTest, RoundsTheScaledValue) {
    EXPECT_EQ(HeightLevel(GetParam().value), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Values, HeightLevelTest, testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

using HeightLevelRowTest = OnEachInstructionSet;

TEST_P(HeightLevelRowTest, LevelsAreThoseOfTheExactValues) {
    // Whole points, where both noises are exactly 0.5 (a half level), and a
    // few units in the last place off them, closer than the fast bound; then
    // a long row across many cells.
    std::vector<double> nearWhole;
    for (int i = -8; i <= 8; ++i)
        for (const double off : {0.0, 0x1p-50, -0x1p-50, 0x1p-53, -0x1p-53, 0.125})
            nearWhole.push_back(i * 0.5 + off);
    const std::vector<double> rows[] = {nearWhole, Steps(-7.0, 0.01, 2500)};
    for (const Function function : {Function::Noise, Function::OctaveNoise})
        for (const std::int32_t version : {kImproved, kLattice})
            for (const std::vector<double>& t : rows) {
                const Line line{0, 2.0, 3.0, Axis::X};
                std::vector<std::uint16_t> levels(t.size());
                NoiseBulk::HeightLevelRow(function, version, line, t, levels);
                for (std::size_t i = 0; i < t.size(); ++i)
                    ASSERT_EQ(levels[i], HeightLevel(Exact(function, version, line, t[i])))
                        << "version " << version << ", t = " << t[i];
            }
}

TEST_P(HeightLevelRowTest, AFaultingSampleRaisesItsFault) {
    std::vector<double> t = Steps(-7.0, 0.01, 2500);
    t[1500] = 1e300;
    std::vector<std::uint16_t> levels(t.size());
    EXPECT_THROW(NoiseBulk::HeightLevelRow(Function::OctaveNoise, kLattice,
                                           Line{0, 2.0, 3.0, Axis::X}, t, levels),
                 Platform::InvalidOperation);
}

INSTANTIATE_TEST_SUITE_P(InstructionSets, HeightLevelRowTest,
                         ::testing::ValuesIn(hwy::SupportedAndGeneratedTargets()),
                         InstructionSetName);

}  // namespace
