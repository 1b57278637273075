#pragma once

// Shared by the noise tests: the fault check and the return to the state the
// unit has at program start.

#include <gtest/gtest.h>

#include <string_view>

#include "FloatFault.h"
#include "LatticeNoise.h"
#include "NoiseUnit.h"

namespace NoiseTest {

inline constexpr std::string_view kInvalidOperationText = "不正な浮動小数点数演算命令";

// Runs the evaluation and expects the invalid-operation fault with the text
// the user is shown.
template <typename Evaluation>
void ExpectInvalidOperation(Evaluation&& evaluate) {
    try {
        evaluate();
        ADD_FAILURE() << "expected the invalid-operation fault";
    } catch (const Platform::InvalidOperation& fault) {
        EXPECT_EQ(std::string_view(fault.what()), kInvalidOperationText);
    }
}

// Empty 1985 tables and a generator at state 0, as at start, so a test can
// watch the first call fill them whatever ran before it in this process.
inline void ResetLatticeToStart() {
    using namespace NoiseUnit;
    LatticePerm.fill(0);
    LatticeGrad1.fill(0.0);
    LatticeGrad2.fill({0.0, 0.0});
    LatticeGrad3.fill({0.0, 0.0, 0.0});
    LatticeNeedInit = 1;
    RandomState = 0;
    LatticeDimension = 3;
}

// Restores the process-wide settings a test may change to their start values.
class StartSettings : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        NoiseUnit::NoiseVersion = NoiseUnit::kImprovedVersion;
        NoiseUnit::NoiseRangeLow = 0.0;
        NoiseUnit::NoiseRangeHigh = 1.0;
        NoiseUnit::LatticeDimension = 3;
    }
};

// Tables filled as after the first call.
inline void EnsureLatticeFilled() {
    if (NoiseUnit::LatticeNeedInit == 1) NoiseUnit::pPerlin(0.0, 0.0, 0.0);
}

}  // namespace NoiseTest
