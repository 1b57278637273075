// The fixed top of the slope's colour bar: the certified Lipschitz constants
// of the function shown over the region its pictures sample, so that no slope
// of the pictures lies above it, and no higher than the rows covering that
// region make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string_view>
#include <vector>

#include "CertifiedLipschitz.h"
#include "PlaneShow.h"

using namespace Study;

namespace {

double Upper(std::string_view function, std::string_view domain) {
    for (const NoiseUnit::CertifiedLipschitz& row : NoiseUnit::CertifiedLipschitzConstants())
        if (row.function == function && row.domain == domain) return row.upper;
    ADD_FAILURE() << "no row " << function << " " << domain;
    return NAN;
}

// An xy square of side 10 from (x, y) at height z.
SampleBox Square(double x, double y, double z) {
    return {{x, y, z}, {x + 10, y + 10, z}};
}

const std::vector<std::int32_t> k2002{kImprovedVersion}, k1985{kLatticeVersion};
const std::vector<std::int32_t> kBoth{kImprovedVersion, kLatticeVersion};

TEST(FixedSlopeTop, IsTheConstantOfTheRowsCoveringTheRegion) {
    struct Case {
        const char* name;
        Function function;
        const std::vector<std::int32_t>& versions;
        bool difference;
        SampleBox region;
        double top;
    };
    const double noise2002 = Upper("noise2002", "all x,y,z");
    const double noise1985 = Upper("noise1985", "x,y,z>=-4096");
    const double octaves2002 = Upper("opnoise2002", "all x,y,z");
    const Case cases[] = {
        {"2002 anywhere", Function::Noise, k2002, false, Square(-5e6, 3, 1.5), noise2002},
        {"1985 from -4096", Function::Noise, k1985, false, Square(-4096, 0, 1.5), noise1985},
        // Across x = -4096 the piece below takes the raw generator's octant row, halved.
        {"1985 across -4096", Function::Noise, k1985, false, Square(-4100, 0, 1.5),
         Upper("pPerlin", "x<-4096,y>=-4096,z>=-4096") / 2},
        {"both versions", Function::Noise, kBoth, false, Square(0, 0, 1.5),
         std::max(noise2002, noise1985)},
        {"difference", Function::Noise, kBoth, true, Square(0, 0, 1.5), noise2002 + noise1985},
        {"difference of one version", Function::Noise, k1985, true, Square(0, 0, 1.5), noise1985},
        {"octave sum, 2002", Function::OctaveNoise, k2002, false, Square(-300, -300, 0),
         octaves2002},
        // Below -256 only the wide 1985 rows from -4096 hold.
        {"1985 octave sum across -256", Function::OctaveNoise, k1985, false, Square(-260, 0, 1.5),
         Upper("opnoise1985", "x,y,z>=-4096")},
        // Below -4096 only the row of all of space holds.
        {"1985 octave sum below -4096", Function::OctaveNoise, k1985, false,
         Square(-5000, -5000, -5000), Upper("opnoise1985", "all x,y,z")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedSlopeTop(c.function, c.versions, c.difference, c.region), c.top) << c.name;
}

TEST(FixedSlopeTop, HoldsEverySlopeOfTheRegion) {
    struct Case {
        Function function;
        std::int32_t version;
        SampleBox region;
    };
    const Case cases[] = {
        {Function::Noise, kLatticeVersion, Square(-4100, -4100, -4097)},
        {Function::Noise, kLatticeVersion, Square(-4100, 0, 1.5)},
        {Function::OctaveNoise, kLatticeVersion, Square(-260, 0, 1.5)},
        {Function::OctaveNoise, kLatticeVersion, Square(-5000, -5000, -5000)},
        {Function::OctaveNoise, kImprovedVersion, Square(-5, -5, 1.5)},
    };
    std::mt19937_64 random(26);
    for (const Case& c : cases) {
        const std::vector<std::int32_t> versions{c.version};
        const double top = FixedSlopeTop(c.function, versions, false, c.region);
        double steepest = 0;
        for (int i = 0; i < 20000; ++i) {
            Point p{};
            double* coordinates[] = {&p.x, &p.y, &p.z};
            for (int axis = 0; axis < 3; ++axis)
                *coordinates[axis] = std::uniform_real_distribution<double>(
                    c.region.from[axis], std::nextafter(c.region.to[axis], HUGE_VAL))(random);
            steepest = std::max(steepest, SlopeOf(EvaluateGradient(c.function, c.version, p)));
        }
        EXPECT_LE(steepest, top);
    }
}

}  // namespace
