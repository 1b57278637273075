// The rows of the 1985 octave sum hold for the library's own values, where
// each octave's rounded shift moves it away from the exact function's point:
// at the points an audit found beyond the earlier rows, at copies of the
// witnesses one or more periods away (where the shifts round differently),
// and where a shift crosses a binade or an extrapolating cell's face.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "CertifiedExtremes.h"
#include "NoiseUnit.h"

namespace {

using NoiseUnit::CertifiedExtreme;
using Point = std::array<double, 3>;

double Library(const Point& p) {
    return NoiseUnit::opnoiseOf(1985, 5, 0.5, p[0], p[1], p[2]);
}

// The table's domains of this sum: "x,y,z>=L" or "L<=x,y,z<U".
bool InDomain(std::string_view domain, const Point& p) {
    double lowest = -HUGE_VAL, bound = HUGE_VAL;
    const std::string text(domain);
    if (text.rfind("x,y,z>=", 0) == 0) {
        lowest = std::stod(text.substr(7));
    } else {
        const std::size_t at = text.find("<=x,y,z<");
        if (at == std::string::npos) return false;
        lowest = std::stod(text.substr(0, at));
        bound = std::stod(text.substr(at + 8));
    }
    for (double c : p)
        if (!(c >= lowest && c < bound)) return false;
    return true;
}

// The table's rows of this sum for one extreme.
std::vector<const CertifiedExtreme*> Rows(std::string_view extreme) {
    std::vector<const CertifiedExtreme*> rows;
    for (const CertifiedExtreme& row : NoiseUnit::CertifiedExtremes())
        if (row.function == "opnoise1985" && row.extreme == extreme) rows.push_back(&row);
    return rows;
}

// How far the value lies beyond the rows that cover the point (0 inside: at
// most a maximum's upper end, at least a minimum's lower end), and how many
// rows cover it.
struct Excess {
    double beyond = 0;
    int covering = 0;
};

Excess ExcessAt(const Point& p, double value) {
    Excess e;
    for (const char* extreme : {"max", "min"})
        for (const CertifiedExtreme* row : Rows(extreme)) {
            if (!InDomain(row->domain, p)) continue;
            ++e.covering;
            const double beyond = row->extreme == "max" ? value - row->upper : row->lower - value;
            e.beyond = std::max(e.beyond, beyond);
        }
    return e;
}

void ExpectInsideTheRows(const Point& p) {
    const double value = Library(p);
    const Excess e = ExcessAt(p, value);
    EXPECT_GE(e.covering, 2) << "no rows cover (" << p[0] << ", " << p[1] << ", " << p[2] << ")";
    EXPECT_EQ(e.beyond, 0) << std::hexfloat << "(" << p[0] << ", " << p[1] << ", " << p[2]
                           << "): " << value;
}

TEST(OctaveShiftRounding, TheAuditsPointsLieInsideTheRows) {
    struct Case {
        Point point;
        double value;  // the library's, as the audit reported it
    };
    const Case cases[] = {
        // Near 2^45 the shifts keep a few fractional bits: the octaves sit far
        // apart in cell terms.
        {{0x1.ffffffff0c58dp+44, 0x1.ffffffff0f45bp+44, 0x1.ffffffff05944p+44}, 0.7775346263043811},
        // Next to the face where the minimum is approached: the first octave
        // rounds its shift, the octaves that extrapolate along z do not.
        {{-0x1.0fe5a71a90c25p+10, -0x1.6d3f7eecee082p+9, -0x1.010ffffffffffp+11},
         0.047250280146612415},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Library(c.point), c.value);
        ExpectInsideTheRows(c.point);
    }
}

// Along an axis where the witness lies at -256 or above no octave
// extrapolates, so the exact function repeats every 256 units there; the
// library's does not quite, since the shifts round differently in each copy.
// The copies below 4096 must stay inside the tight rows, those far beyond
// (up to 2^58, where the finest octave's shift is still below 2^63) inside
// the rows for every coordinate. Each copy is also moved by a few ulps.
TEST(OctaveShiftRounding, CopiesOfTheWitnessesStayInsideTheRows) {
    std::vector<double> periods;
    for (int m = 0; m < 16; ++m) periods.push_back(256.0 * m);
    for (int e = 13; e <= 58; e += 3) periods.push_back(std::ldexp(1.0, e));
    for (const char* extreme : {"max", "min"})
        for (const CertifiedExtreme* row : Rows(extreme)) {
            const Point witness = {row->x, row->y, row->z};
            for (double px : periods)
                for (double py : periods)
                    for (double pz : periods) {
                        const Point shift = {px, py, pz};
                        Point p = witness;
                        bool moved = true;
                        for (int a = 0; a < 3; ++a) {
                            if (shift[a] != 0 && witness[a] < -256) moved = false;
                            p[a] += shift[a];
                        }
                        if (!moved) continue;
                        for (int ulps = -2; ulps <= 2; ++ulps) {
                            Point q = p;
                            for (double& c : q)
                                for (int i = 0; i < std::abs(ulps); ++i)
                                    c = std::nextafter(c, ulps < 0 ? -HUGE_VAL : HUGE_VAL);
                            ExpectInsideTheRows(q);
                        }
                    }
        }
}

// Where 16 x + 4096 (the finest octave's shift) crosses a binade, its
// rounding doubles; at -2056.5 the coarser octaves' cells have the face that
// the minimum approaches, and at -256 the finest octave starts to
// extrapolate; just below 2^59 the finest shift nears 2^63, where the library
// fails. Points at, and a few ulps around, each such coordinate, with the
// other two drawn near the witnesses.
TEST(OctaveShiftRounding, BinadeEdgesAndFacesStayInsideTheRows) {
    const double edges[] = {-4096, -2056.5, -2048, -256, 0,           256,
                            768,   1792,    3840,  4096, 0x1p52 / 16, 0x1p59 - 0x1p9};
    std::mt19937_64 random(1985);
    std::uniform_real_distribution<double> near(-0x1p-20, 0x1p-20);
    for (const char* extreme : {"max", "min"})
        for (const CertifiedExtreme* row : Rows(extreme)) {
            const Point witness = {row->x, row->y, row->z};
            for (double edge : edges)
                for (int axis = 0; axis < 3; ++axis)
                    for (int ulps = -3; ulps <= 3; ++ulps) {
                        Point p = witness;
                        for (int a = 0; a < 3; ++a)
                            if (a != axis) p[a] += near(random);
                        p[axis] = edge;
                        for (int i = 0; i < std::abs(ulps); ++i)
                            p[axis] = std::nextafter(p[axis], ulps < 0 ? -HUGE_VAL : HUGE_VAL);
                        if (p[axis] < -4096) continue;  // outside every row's domain
                        ExpectInsideTheRows(p);
                    }
        }
}

}  // namespace
