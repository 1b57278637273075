// The boxes of the certified rows' domain texts, and that every row of the
// compiled tables names a box a caller can test against.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "CertifiedDomain.h"
#include "CertifiedLipschitz.h"

using NoiseUnit::DomainBox;
using NoiseUnit::ParseCertifiedDomain;

namespace {

constexpr double kInf = HUGE_VAL;

TEST(CertifiedDomain, ReadsEveryFormOfDomain) {
    struct Case {
        std::string_view text;
        DomainBox box;
    };
    const Case cases[] = {
        {"all x,y,z", {{-kInf, -kInf, -kInf}, {kInf, kInf, kInf}}},
        {"x,y,z>=0", {{0, 0, 0}, {kInf, kInf, kInf}}},
        {"x,y,z>=-4096", {{-4096, -4096, -4096}, {kInf, kInf, kInf}}},
        {"-256<=x,y,z<4096", {{-256, -256, -256}, {4096, 4096, 4096}}},
        {"x<-4096,y>=-4096,z>=-4096", {{-kInf, -4096, -4096}, {-4096, kInf, kInf}}},
        {"x>=-4096,y<-4096,z<-4096", {{-4096, -kInf, -kInf}, {kInf, -4096, -4096}}},
    };
    for (const Case& c : cases) {
        const auto box = ParseCertifiedDomain(c.text);
        ASSERT_TRUE(box) << c.text;
        EXPECT_EQ(box->low, c.box.low) << c.text;
        EXPECT_EQ(box->high, c.box.high) << c.text;
    }
}

TEST(CertifiedDomain, RefusesOtherTexts) {
    for (const std::string_view text :
         {"", "x,y,z", "x,y,z>=", "x,y,z>=1e", "x,y,z>=nan", "x,y,z>=inf", "-256<x,y,z<4096",
          "y>=0,x>=0,z>=0", "x>=0,y>=0", "x>=0,y>=0,z>=0,", "x=0,y>=0,z>=0", "all"})
        EXPECT_FALSE(ParseCertifiedDomain(text)) << '"' << text << '"';
}

TEST(CertifiedDomain, HoldsAClosedBoxOnlyInsideTheHalfOpenDomain) {
    const DomainBox box = *ParseCertifiedDomain("-256<=x,y,z<4096");
    EXPECT_TRUE(box.Holds({-256, 0, 0}, {4095.5, 1, 1}));
    EXPECT_FALSE(box.Holds({-256, 0, 0}, {4096, 1, 1}));  // the high end is outside
    EXPECT_FALSE(box.Holds({0, std::nextafter(-256.0, -kInf), 0}, {1, 1, 1}));
}

// A row whose domain no caller can read would silently cover nothing.
TEST(CertifiedDomain, EveryLipschitzRowHasABox) {
    for (const NoiseUnit::CertifiedLipschitz& row : NoiseUnit::CertifiedLipschitzConstants())
        EXPECT_TRUE(ParseCertifiedDomain(row.domain)) << row.function << " " << row.domain;
}

}  // namespace
