// Slope and relief pictures decided on the fast gradient: every step, every
// extreme and every pixel is the one the exact gradient gives, also where the
// fast bound leaves a step open, where the fast pass does not cover a sample
// and where many samples tie at an extreme.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "ColourMap.h"
#include "GradientPlaneRow.h"
#include "PlaneComputation.h"

using namespace Study;

namespace {

// The shown samples of a row from the exact gradients: the bulk evaluator's
// rows of one version or the difference of two, then the slope's norm or the
// relief's brightness.
std::vector<double> ExactShown(Function function, std::span<const std::int32_t> versions,
                               PlaneAxes axes, const Line& line, std::span<const double> t,
                               PlaneShow show, const Light& light) {
    // `versions` must hold at least one entry, since `versions[0]` is read without a check. Later
    // entries count only as far as the second, which is subtracted from the first.
    std::vector<NoiseUnit::Gradient> g(t.size());
    NoiseBulk::GradientRow(function, versions[0], line, t, g);
    // The subtraction is done per component before the slope is taken, because the norm of a
    // difference is not the difference of the norms: gradients (3, 0, 0) and (0, 4, 0) differ by a
    // slope of 5, not by -1.
    if (versions.size() > 1) {
        std::vector<NoiseUnit::Gradient> other(t.size());
        NoiseBulk::GradientRow(function, versions[1], line, t, other);
        for (std::size_t i = 0; i < t.size(); ++i)
            g[i] = {g[i].dx - other[i].dx, g[i].dy - other[i].dy, g[i].dz - other[i].dz};
    }
    std::vector<double> shown(t.size());
    // Relief reads only the two components that lie in the picture's plane, while the slope is
    // taken from the whole gradient, so `axes` has no effect on slope rows.
    for (std::size_t i = 0; i < t.size(); ++i)
        shown[i] = show == PlaneShow::Relief ? ReliefBrightness(Along(g[i], axes.horizontal),
                                                                Along(g[i], axes.vertical), light)
                                             : SlopeOf(g[i]);
    return shown;
}

// One row of samples and how it is shown. The test puts sample i at first + i * step for i from 0
// to 202, so a row starting at -2 with step 0.0137 ends at about 0.7674.
struct StepRow {
    const char* name;
    Function function;
    std::int32_t version;  // 0: the difference 2002 − 1985
    PlaneShow show;
    double exaggeration;
    Line line;
    double first, step;
    // The colour ends; a span of 2e-14 about the row's middle sample (`low`
    // NaN) puts steps of about 8e-17 there, narrower than a unit of the slope.
    double low, high;
};

// Marks rows whose colour ends are derived from the exact values. NaN is unequal even to itself,
// so it has to be recognised with `std::isnan`. Rows that use it set `high` to 0, which the test
// relies on further down; each other row has a positive `high`.
constexpr double kAbout = std::numeric_limits<double>::quiet_NaN();

// Names become part of the test names, so they must be unique and free of spaces and punctuation.
// Near 0.4 neighbouring doubles are about 5.6e-17 apart, so even a step of 1e-16 gives distinct
// samples. The two rows that cross a limit do so midway: the Perlin row has samples 0 to 57 below
// 0, the lattice octaves samples 0 to 85 below -256, so one row mixes both routes.
const StepRow kRows[] = {
    {"SlopeOfTheDifferenceOnNarrowSteps",
     Function::OctaveNoise,
     0,
     PlaneShow::Slope,
     1,
     {0, 1.53431, 1.53431, Axis::X},
     0.4,
     1e-16,
     kAbout,
     0},
    {"ReliefOfTheDifference",
     Function::Noise,
     0,
     PlaneShow::Relief,
     3,
     {1.53431, 0, 1.53431, Axis::Y},
     -2,
     0.0213,
     0,
     1},
    {"SlopeOfOctaves",
     Function::OctaveNoise,
     2002,
     PlaneShow::Slope,
     1,
     {0, 1.53431, 1.53431, Axis::X},
     -2,
     0.0137,
     0,
     3},
    {"SlopeOfLatticeNoise",
     Function::Noise,
     1985,
     PlaneShow::Slope,
     1,
     {0, 2.25, -0.75, Axis::X},
     -1,
     0.0219,
     0,
     2.5},
    {"SlopeOnStepsNarrowerThanTheBound",
     Function::Noise,
     2002,
     PlaneShow::Slope,
     1,
     {0, 1.53431, 1.53431, Axis::X},
     0.4,
     1e-15,
     kAbout,
     0},
    {"ReliefOnStepsNarrowerThanTheBound",
     Function::OctaveNoise,
     1985,
     PlaneShow::Relief,
     1,
     {1.53431, 0, 1.53431, Axis::Y},
     0.4,
     1e-15,
     kAbout,
     0},
    // Perlin below 0 and the lattice octaves below -256 are exact only.
    {"SlopeOfPerlinAcrossZero",
     Function::Perlin,
     2002,
     PlaneShow::Slope,
     1,
     {0, 0.5, 0.5, Axis::X},
     -1,
     0.0173,
     0,
     5},
    {"ReliefOfLatticeOctavesBelowMinus256",
     Function::OctaveNoise,
     1985,
     PlaneShow::Relief,
     1,
     {0, 1.5, 2.5, Axis::X},
     -257,
     0.0117,
     0,
     1},
    {"ReliefOfOctaves",
     Function::OctaveNoise,
     2002,
     PlaneShow::Relief,
     1,
     {1.53431, 1.53431, 0, Axis::Z},
     -3,
     0.0291,
     0,
     1},
    // Steep: most samples clamp to 0 or 1, many ties at both extremes.
    {"SteepReliefTiesAtItsExtremes",
     Function::Noise,
     2002,
     PlaneShow::Relief,
     100,
     {0, 1.1, 3.3, Axis::X},
     0,
     0.0311,
     0,
     1},
    // Lattice points, where slopes are exactly 0 along axes.
    {"SlopeOnLatticePoints",
     Function::Noise,
     2002,
     PlaneShow::Slope,
     1,
     {0, 2, 3, Axis::X},
     -4,
     1,
     0,
     2.5},
};

class GradientSteps : public testing::TestWithParam<StepRow> {};

// The exact row is computed first and serves twice: as the expected result and, for the `kAbout`
// rows, as the source of the colour ends handed to the function under test.
TEST_P(GradientSteps, AreTheExactGradientsStepsAndExtremes) {
    const StepRow& c = GetParam();
    // The second axis only has to differ from the line's own, or relief would use one component
    // twice: X lines get Y, Y and Z lines get X.
    const PlaneAxes axes{c.line.axis, c.line.axis == Axis::X ? Axis::Y : Axis::X};
    Light light;
    light.exaggeration = c.exaggeration;
    std::vector<double> t;
    // Each sample is computed from its index rather than by repeated addition, which would pile up
    // rounding errors along the row.
    for (int i = 0; i < 203; ++i) t.push_back(c.first + i * c.step);
    // 2002 comes first, so the difference is 2002 − 1985. Swapping them would leave slopes alone
    // but reverse both components that relief reads. The marker 0 itself is never passed on as a
    // version.
    const std::vector<std::int32_t> versions = c.version == 0
                                                   ? std::vector<std::int32_t>{2002, 1985}
                                                   : std::vector<std::int32_t>{c.version};
    const std::vector<double> exact =
        ExactShown(c.function, versions, axes, c.line, t, c.show, light);
    double low = c.low, high = c.high;
    // The middle sample is index 101 of 203. The comma joins both assignments under the one `if`.
    if (std::isnan(low)) low = exact[t.size() / 2] - 1e-14, high = exact[t.size() / 2] + 1e-14;

    std::vector<std::uint16_t> steps(t.size());
    const DecidedGradientRow decided = DecidedGradientPlaneRow(c.function, versions, axes, c.line,
                                                               t, c.show, light, low, high, steps);
    std::size_t lowIndex = 0, highIndex = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        ASSERT_EQ(steps[i], SpanBin(exact[i], low, high)) << "t = " << t[i];
        // Strict comparisons keep the first index among equal values, which fixes the expected
        // index when many samples tie at an extreme. If samples 3 and 7 both hold the lowest
        // value, `lowIndex` stays 3.
        if (exact[i] < exact[lowIndex]) lowIndex = i;
        if (exact[i] > exact[highIndex]) highIndex = i;
    }
    // These compare doubles for equality, without tolerance, so an extreme taken from a fast
    // approximation would fail even if its index were right.
    EXPECT_EQ(decided.extremes.low, exact[lowIndex]);
    EXPECT_EQ(decided.extremes.lowIndex, lowIndex);
    EXPECT_EQ(decided.extremes.high, exact[highIndex]);
    EXPECT_EQ(decided.extremes.highIndex, highIndex);
    // The narrow steps leave many samples to the exact gradient.
    if (c.high == 0) {
        // Without this the equalities above could hold while hardly a sample took the exact route,
        // and the narrow rows would no longer test it. The condition reads `c.high`, which stays 0
        // even though the local `high` was replaced.
        EXPECT_GT(decided.exactSamples, std::size_t{10});
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GradientSteps, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Two ordinary samples precede a NaN and a huge coordinate, so the fault arises in a row that
// starts out valid. Both row functions must report the same text as the bulk evaluator.
TEST(GradientStepsFault, IsTheExactRowsFault) {
    const PlaneAxes axes{Axis::X, Axis::Y};
    const Line line{0, 1.5, 2.5, Axis::X};
    const std::vector<double> t = {0.25, 0.5, std::nan(""), 1e300};
    const std::int32_t versions[] = {2002};
    std::vector<NoiseUnit::Gradient> gradients(t.size());
    std::vector<std::uint16_t> steps(t.size());
    std::vector<ShownInterval> within(t.size());
    // Returns the exception's message, or an empty string if nothing was thrown.
    const auto faultOf = [](const auto& run) {
        try {
            run();
        } catch (const std::exception& fault) {
            return std::string(fault.what());
        }
        return std::string();
    };
    const std::string expected =
        faultOf([&] { NoiseBulk::GradientRow(Function::Noise, 2002, line, t, gradients); });
    // If nothing threw, all three strings would be empty and the comparisons below would pass
    // without testing a fault.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(faultOf([&] {
                  DecidedGradientPlaneRow(Function::Noise, versions, axes, line, t,
                                          PlaneShow::Slope, Light{}, 0, 2.5, steps);
              }),
              expected);
    EXPECT_EQ(faultOf([&] {
                  BoundedGradientPlaneRow(Function::Noise, versions, axes, line, t,
                                          PlaneShow::Slope, Light{}, within);
              }),
              expected);
}

// Whole pictures of both versions, as the window computes them: pixels, ranges
// and counts those of the exact gradients.
struct PictureCase {
    const char* name;
    Function function;
    PlaneShow show;
    Plane plane;
    bool difference;
    ColourRange colours = ColourRange::Fixed;
};

class GradientPictures : public testing::TestWithParam<PictureCase> {};

// Rebuilds each picture sample by sample from exact gradients, collecting bin counts and extremes
// on the way, then compares them with what `ComputePlane` reported.
TEST_P(GradientPictures, AreThoseOfTheExactGradients) {
    const PictureCase& c = GetParam();
    PlaneRequest request;
    request.function = c.function;
    request.versions = {2002, 1985};
    request.difference = c.difference;
    request.colours = c.colours;
    request.show = c.show;
    request.plane = c.plane;
    request.point = Point{1.53431, -0.75, 2.25};
    // The loops below repeat the width 37 and height 23 as literals, so a change here must be made
    // there too.
    request.view = PlaneView{.left = -1.3, .top = 2.1, .step = 0.0537, .width = 37, .height = 23};
    const auto result = ComputePlane(request);
    ASSERT_TRUE(result->fault.isEmpty());
    EXPECT_TRUE(result->method.endsWith(QStringLiteral(" gradients")));
    const PlaneAxes axes = AxesOf(request.plane);
    for (const PlanePicture& picture : result->pictures) {
        SCOPED_TRACE(picture.version);
        std::vector<std::uint64_t> counts(kColourCount, 0);
        double low = 0, high = 0;
        for (int row = 0; row < 23; ++row) {
            // The horizontal coordinate is a placeholder 0.0: the line runs along that axis and
            // `t` supplies the positions.
            const Point through =
                PointInPlane(request.plane, request.point, 0.0, request.view.Vertical(row));
            const Line line{through.x, through.y, through.z, axes.horizontal};
            std::vector<double> t;
            for (int column = 0; column < 37; ++column)
                t.push_back(request.view.Horizontal(column));
            // A difference picture needs both versions, in the request's order; otherwise each
            // picture is checked against its own version alone.
            const std::vector<std::int32_t> versions =
                c.difference ? request.versions : std::vector<std::int32_t>{picture.version};
            const std::vector<double> exact =
                ExactShown(request.function, versions, axes, line, t, request.show, request.light);
            for (int column = 0; column < 37; ++column) {
                const double s = exact[column];
                // Using the colour ends the picture itself reports lets the same check serve fixed
                // and fitted ranges.
                ASSERT_EQ(picture.image.pixel(column, row),
                          ShownColour(s, picture.colourLow, picture.colourHigh, request))
                    << "column " << column << ", row " << row;
                ++counts[SpanBin(s, picture.colourLow, picture.colourHigh)];
                // The first sample seeds both extremes. Starting from 0 alone would report a low
                // of 0 for a picture whose slopes all lie above it.
                if ((row == 0 && column == 0) || s < low) low = s;
                if ((row == 0 && column == 0) || s > high) high = s;
            }
        }
        // The range is that of the sampled values, which is separate from the colour ends used for
        // the pixels and bins.
        EXPECT_EQ(picture.range.low, low);
        EXPECT_EQ(picture.range.high, high);
        EXPECT_EQ(picture.binCounts, counts);
    }
}

const PictureCase kPictures[] = {
    {"SlopeOfOctavesXY", Function::OctaveNoise, PlaneShow::Slope, Plane::XY, false},
    {"SlopeOfNoiseYZ", Function::Noise, PlaneShow::Slope, Plane::YZ, false},
    {"ReliefOfOctavesXZ", Function::OctaveNoise, PlaneShow::Relief, Plane::XZ, false},
    {"SlopeOfTheDifferenceXY", Function::OctaveNoise, PlaneShow::Slope, Plane::XY, true},
    {"ReliefOfTheDifferenceYZ", Function::Noise, PlaneShow::Relief, Plane::YZ, true},
    {"FittedSlopeOfOctavesXZ", Function::OctaveNoise, PlaneShow::Slope, Plane::XZ, false,
     ColourRange::Fitted},
    {"FittedSlopeOfTheDifferenceXY", Function::Noise, PlaneShow::Slope, Plane::XY, true,
     ColourRange::Fitted},
};

INSTANTIATE_TEST_SUITE_P(Pictures, GradientPictures, testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
