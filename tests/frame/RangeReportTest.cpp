#include "RangeReport.h"

#include <gtest/gtest.h>

#include <string>

#include "FloatFault.h"
#include "NoiseUnit.h"

namespace {

using RangeReport::Range;
using RangeReport::Ranges;

// Restores the version selector whatever a test does to it.
class RangeReportTest : public ::testing::Test {
  protected:
    void TearDown() override { NoiseUnit::NoiseVersion = NoiseUnit::kImprovedVersion; }
};

// The plain single pass over the scan parameter, as one thread would run it:
// the oracle for the shared work.
Ranges SinglePass(double x, double y, double z) {
    const Range initial[4] = {{1.0, -1.0}, {1.0, -1.0}, {1.0, 0.0}, {1.0, 0.0}};
    Ranges ranges{};
    for (int scan = 0; scan < 4; ++scan) {
        Range range = initial[scan];
        auto f = [scan](double a, double b, double c) {
            switch (scan) {
                case 0:
                    return NoiseUnit::Perlin(a, b, c);
                case 1:
                    return NoiseUnit::pPerlin(a, b, c);
                case 2:
                    return NoiseUnit::noise(a, b, c);
                default:
                    return NoiseUnit::opnoise(NoiseUnit::kStandardOctaves,
                                              NoiseUnit::kStandardPersistence, a, b, c);
            }
        };
        for (double t = 0.0; t <= 255.0; t += 0.01) {
            for (double v : {f(t, y, z), f(x, t, z), f(x, y, t)}) {
                if (v < range.low) range.low = v;
                if (v > range.high) range.high = v;
            }
        }
        ranges.rows[scan] = range;
    }
    return ranges;
}

void ExpectSameRanges(const Ranges& actual, const Ranges& expected) {
    for (int scan = 0; scan < 4; ++scan) {
        EXPECT_EQ(actual.rows[scan].low, expected.rows[scan].low) << "scan " << scan;
        EXPECT_EQ(actual.rows[scan].high, expected.rows[scan].high) << "scan " << scan;
    }
}

TEST_F(RangeReportTest, SharedWorkGivesExactlyTheSinglePassRanges) {
    for (int version : {NoiseUnit::kImprovedVersion, NoiseUnit::kLatticeVersion}) {
        NoiseUnit::NoiseVersion = version;
        ExpectSameRanges(RangeReport::ScanRanges(1.53431, -2.25, 7.5),
                         SinglePass(1.53431, -2.25, 7.5));
    }
}

struct ReportPoint {
    const char* name;
    double x, y, z;
};

// Points where the fast scans must still give the exact ranges: both signs
// (negative fractions extrapolate), beyond -4096 (the lattice noise's shifted
// coordinate turns negative), near zero (its shift rounds in two steps), and
// a point whose own raw improved value is the lowest of its three lines, met
// once on each: a tie for the lowest.
const ReportPoint kReportPoints[] = {
    {"Default", 1.53431, 1.53431, 1.53431},
    {"Negative", -0.5, -3.25, -7.75},
    {"BeyondLatticeShift", -5000.5, 2.5, -4100.25},
    {"NearZero", 1e-3, -2.0000000001, 3.999},
    {"TieForLowest", 217.52999999994714, 201.50999999996171, 152.85000000000596},
};

class RangeReportPointTest : public RangeReportTest,
                             public ::testing::WithParamInterface<ReportPoint> {};

TEST_P(RangeReportPointTest, FastScansGiveTheExactSinglePassRangesInBothVersions) {
    const ReportPoint& p = GetParam();
    for (int version : {NoiseUnit::kImprovedVersion, NoiseUnit::kLatticeVersion}) {
        SCOPED_TRACE(version);
        NoiseUnit::NoiseVersion = version;
        ExpectSameRanges(RangeReport::ScanRanges(p.x, p.y, p.z), SinglePass(p.x, p.y, p.z));
    }
}

INSTANTIATE_TEST_SUITE_P(Points, RangeReportPointTest, ::testing::ValuesIn(kReportPoints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RangeReportTest, TiedLowestIsThePointsOwnValue) {
    const ReportPoint& tie = kReportPoints[4];
    const Ranges ranges = RangeReport::ScanRanges(tie.x, tie.y, tie.z);
    EXPECT_EQ(ranges.rows[0].low, NoiseUnit::Perlin(tie.x, tie.y, tie.z));
}

TEST_F(RangeReportTest, FaultInALaterScanIsTheSinglePassFault) {
    // The first three scans run to the end; the octave sum scales 2^59 to
    // 2^63, which has no 64-bit integer part, on the y line's first sample.
    for (int version : {NoiseUnit::kImprovedVersion, NoiseUnit::kLatticeVersion}) {
        NoiseUnit::NoiseVersion = version;
        EXPECT_THROW(SinglePass(0x1p59, 0.5, 0.5), Platform::InvalidOperation);
        EXPECT_THROW(RangeReport::ScanRanges(0x1p59, 0.5, 0.5), Platform::InvalidOperation);
    }
}

TEST_F(RangeReportTest, RawRowsIgnoreTheVersionAndNormalizedRowsFollowIt) {
    const Ranges improved = RangeReport::ScanRanges(1.53431, 1.53431, 1.53431);
    NoiseUnit::NoiseVersion = NoiseUnit::kLatticeVersion;
    const Ranges lattice = RangeReport::ScanRanges(1.53431, 1.53431, 1.53431);

    for (int raw : {0, 1}) {
        EXPECT_EQ(improved.rows[raw].low, lattice.rows[raw].low);
        EXPECT_EQ(improved.rows[raw].high, lattice.rows[raw].high);
    }
    for (int normalized : {2, 3}) {
        EXPECT_NE(improved.rows[normalized].low, lattice.rows[normalized].low);
    }
}

TEST_F(RangeReportTest, NegativeCoordinatesTakeRawImprovedNoiseBelowMinusOne) {
    // With truncation a negative fraction drives the fade weights far out of
    // [0, 1]; the normalized rows fold the sign away and stay in [0, 1].
    const Ranges ranges = RangeReport::ScanRanges(-0.5, -0.5, -0.5);
    EXPECT_LT(ranges.rows[0].low, -1.0);
    for (int normalized : {2, 3}) {
        EXPECT_GE(ranges.rows[normalized].low, 0.0);
        EXPECT_LE(ranges.rows[normalized].high, 1.0);
    }
}

TEST_F(RangeReportTest, CoordinateWithoutIntegerPartIsAnInvalidOperation) {
    EXPECT_THROW(RangeReport::ScanRanges(1e300, 0.5, 0.5), Platform::InvalidOperation);
    EXPECT_THROW(RangeReport::ScanRanges(0.5, 0.5, -1e19), Platform::InvalidOperation);
}

TEST(RangeReportText, HeaderLabelsSeparatorAndLineBreaksByteForByte) {
    const Ranges ranges{{{-0.5, 1.0}, {1.0, -1.0}, {5e-5, 0.25}, {1.0, 0.0}}};
    const std::string expected =
        "//////////   \u73fe\u5728\u306e\u8a2d\u5b9a\u3067\u5404\u30ce\u30a4\u30ba"
        "\u95a2\u6570\u304c\u8fd4\u3059\u5024\u306e\u7bc4\u56f2   //////////\n\r\n\r\n\r"
        "Perlin(x, y, z)  =  -0.5  \uff5e  1\n\r\n\r"
        "pPerlin(x, y, z)  =  1  \uff5e  -1\n\r\n\r"
        "noise(x, y, z)  =  5E-5  \uff5e  0.25\n\r\n\r"
        "opnoise(5, 0.5, x, y, z)  =  1  \uff5e  0\n\r\n\r";
    EXPECT_EQ(RangeReport::FormatReport(ranges, "."), expected);
    EXPECT_NE(RangeReport::FormatReport(ranges, ",").find("0,25"), std::string::npos);
}

}  // namespace
