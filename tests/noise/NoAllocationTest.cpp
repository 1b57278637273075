// No evaluation allocates, the first-call fill of the 1985 tables included:
// the global allocation functions of this test program count their calls
// (AllocationCounter.cpp).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <new>

#include "AllocationCounter.h"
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
        }
    }
    NoiseVersion = kImprovedVersion;
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_TRUE(std::isfinite(sink));

    // The counter is live: an allocation right here is seen. The allocation
    // function is called by name, since a compiler may leave out the
    // allocation of a new-expression whose block it can see through (Clang
    // does).
    void* const block = ::operator new(sizeof sink);
    EXPECT_EQ(AllocationCount() - before, 1);
    ::operator delete(block);
}

}  // namespace
