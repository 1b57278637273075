// The fixed top of the slope's colour bar: the certified Lipschitz constant of
// the function shown, so that no slope of the picture lies above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "CertifiedLipschitz.h"
#include "PlaneShow.h"

using namespace Study;

namespace {

double Upper(std::string_view function) {
    double upper = 0;
    for (const NoiseUnit::CertifiedLipschitz& row : NoiseUnit::CertifiedLipschitzConstants())
        if (row.function == function) upper = std::max(upper, row.upper);
    return upper;
}

TEST(FixedSlopeTop, IsTheLargestCertifiedConstantOfTheVersionsShown) {
    struct Case {
        Function function;
        std::vector<std::int32_t> versions;
        bool difference;
        double top;
    };
    const Case cases[] = {
        {Function::Noise, {2002}, false, Upper("noise2002")},
        {Function::Noise, {1985}, false, Upper("noise1985")},
        {Function::OctaveNoise,
         {2002, 1985},
         false,
         std::max(Upper("opnoise2002"), Upper("opnoise1985"))},
        {Function::OctaveNoise, {1985, 2002}, true, Upper("opnoise2002") + Upper("opnoise1985")},
        // A difference of one version is that version's slope.
        {Function::Noise, {1985}, true, Upper("noise1985")},
    };
    for (const Case& c : cases) {
        EXPECT_GT(c.top, 0.0);
        EXPECT_EQ(FixedSlopeTop(c.function, c.versions, c.difference), c.top);
    }
}

}  // namespace
