// Found by fuzzing the noise unit: opnoise scales every coordinate by the
// octave's frequency, also one that the 1-D or 2-D lattice noise then ignores.
// Scaled beyond the double range, such a coordinate is an overflow where it is
// stored, after the first octave has already repaired the window. Any
// coordinate that the generator does use fails its split at the first octave.

#include <gtest/gtest.h>

#include <string_view>

#include "FloatFault.h"
#include "NoiseTestSupport.h"
#include "NoiseUnit.h"

namespace {

using namespace NoiseUnit;

using OctaveScaling = NoiseTest::StartSettings;

TEST_F(OctaveScaling, IgnoredCoordinateScaledBeyondTheDoubleRangeOverflows) {
    NoiseVersion = kLatticeVersion;
    NoiseRangeLow = 0.7;
    NoiseRangeHigh = 0.2;
    for (const std::int32_t dimension : {1, 2}) {
        LatticeDimension = dimension;
        try {
            opnoise(5, 0.5, 0.5, 0.5, 1e308);
            ADD_FAILURE() << "dimension " << dimension << ": expected the overflow";
        } catch (const Platform::FloatOverflow& fault) {
            EXPECT_EQ(std::string_view(fault.what()), Platform::kOverflowMessage);
        }
        EXPECT_EQ(NoiseRangeLow, 0.0);
        EXPECT_EQ(NoiseRangeHigh, 1.0);
    }
    // One octave scales nothing, and the ignored coordinate is never split.
    LatticeDimension = 1;
    EXPECT_GE(opnoise(1, 0.5, 0.5, 1e308, 1e308), 0.0);
}

TEST_F(OctaveScaling, UsedCoordinateFailsItsSplitBeforeAnyScaling) {
    NoiseVersion = kLatticeVersion;
    NoiseTest::ExpectInvalidOperation([] { opnoise(5, 0.5, 0.5, 0.5, 1e308); });
    NoiseVersion = kImprovedVersion;
    NoiseTest::ExpectInvalidOperation([] { opnoise(5, 0.5, 0.5, 0.5, 1e308); });
}

}  // namespace
