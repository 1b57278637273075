// No evaluation allocates, the first-call fill of the 1985 tables included:
// the global allocation functions of this test program count their calls.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "NoiseTestSupport.h"
#include "NoiseUnit.h"

namespace {
std::atomic<long> allocationCount{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

// This pair replaces the global one, so free() does match the operator new
// above; GCC cannot always tell and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#pragma GCC diagnostic pop

namespace {

using namespace NoiseUnit;

TEST(NoAllocation, NoEvaluationAllocates) {
    NoiseTest::ResetLatticeToStart();
    const long before = allocationCount.load();
    double sink = 0;
    for (const std::int32_t version : {2002, 1985}) {
        NoiseVersion = version;
        for (double t = -3; t < 3; t += 0.37) {
            sink += Perlin(t, 0.5, -t) + pPerlin(t, 0.5, -t);
            sink += noise(t, 0.5, -t) + opnoise(5, 0.5, t, 0.5, -t);
        }
    }
    NoiseVersion = 2002;
    EXPECT_EQ(allocationCount.load() - before, 0);
    EXPECT_TRUE(std::isfinite(sink));
}

}  // namespace
