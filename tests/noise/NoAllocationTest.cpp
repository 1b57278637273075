// No evaluation allocates, values and gradients, the first-call fill of the 1985 tables included:
// the global allocation functions of this test program count their calls
// (AllocationCounter.cpp).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "AllocationCounter.h"
#include "NoiseGradient.h"
#include "NoiseTestSupport.h"
#include "NoiseUnit.h"

namespace {

using namespace NoiseUnit;

TEST(NoAllocation, NoEvaluationAllocates) {
    NoiseTest::ResetLatticeToStart();
    const std::int64_t before = AllocationCount();
    double sink = 0;
    for (const std::int32_t version : {kImprovedVersion, kLatticeVersion}) {
        NoiseVersion = version;
        for (double t = -3; t < 3; t += 0.37) {
            sink += Perlin(t, 0.5, -t) + pPerlin(t, 0.5, -t);
            sink += noise(t, 0.5, -t) + opnoise(kStandardOctaves, kStandardPersistence, t, 0.5, -t);
            sink += PerlinGradient(t, 0.5, -t).dx + pPerlinGradient(t, 0.5, -t).dy;
            sink +=
                noiseGradientOf(version, t, 0.5, -t).dz +
                opnoiseGradientOf(version, kStandardOctaves, kStandardPersistence, t, 0.5, -t).dx;
        }
    }
    NoiseVersion = kImprovedVersion;
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_TRUE(std::isfinite(sink));

    // The counter is live: an allocation right here is seen. The block is
    // kept where the compiler cannot see it die, or it may leave out the
    // allocation (Clang does).
    static std::unique_ptr<double> kept;
    kept = std::make_unique<double>(sink);
    EXPECT_EQ(AllocationCount() - before, 1);
}

}  // namespace
