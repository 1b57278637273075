// The plane's pictures: each pixel in the colour of the exact value at its
// sample's coordinates, the range equal to a plain pass over the same samples,
// the same result however the rows are shared among threads, and a newer
// request superseding an older one.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ColourMap.h"
#include "PlaneComputation.h"

using namespace Study;

namespace {

struct PlaneCase {
    const char* name;
    Function function;
    Plane plane;
    int stride;
};

PlaneRequest SmallRequest(const PlaneCase& c) {
    PlaneRequest request;
    request.function = c.function;
    request.versions = {2002, 1985};
    request.plane = c.plane;
    request.point = Point{1.53431, -0.75, 2.25};
    request.view = PlaneView{.left = -1.3, .top = 2.1, .step = 0.137, .width = 13, .height = 9};
    request.stride = c.stride;
    return request;
}

class PlaneSamples : public testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneSamples, TakeTheColourOfTheExactValueAtTheirCoordinates) {
    const PlaneRequest request = SmallRequest(GetParam());
    const auto result = ComputePlane(request);
    ASSERT_TRUE(result->fault.isEmpty());
    ASSERT_EQ(result->pictures.size(), 2u);
    for (const PlanePicture& picture : result->pictures) {
        ASSERT_EQ(picture.image.size(),
                  QSize(StridedCount(13, request.stride), StridedCount(9, request.stride)));
        for (int row = 0; row < picture.image.height(); ++row)
            for (int column = 0; column < picture.image.width(); ++column) {
                const Point at = PointInPlane(request.plane, request.point,
                                              request.view.Horizontal(column * request.stride),
                                              request.view.Vertical(row * request.stride));
                const double value = Evaluate(request.function, picture.version, at);
                ASSERT_EQ(picture.image.pixel(column, row), ValueColour(value))
                    << picture.version << " at column " << column << ", row " << row;
            }
    }
}

// The shown histogram: how many samples of each picture fall in each colour
// bin, against a count of the exact values' bins one sample at a time, for
// colours decided on the fast values (fixed range) and on exact values
// (fitted range, difference of the versions).
TEST_P(PlaneSamples, BinCountsEqualABruteForceCountOfTheExactValues) {
    struct Mode {
        const char* name;
        ColourRange colours;
        bool difference;
    };
    for (const Mode mode :
         {Mode{"fixed", ColourRange::Fixed, false}, Mode{"fitted", ColourRange::Fitted, false},
          Mode{"difference", ColourRange::Fixed, true}}) {
        SCOPED_TRACE(mode.name);
        PlaneRequest request = SmallRequest(GetParam());
        request.colours = mode.colours;
        request.difference = mode.difference;
        const auto result = ComputePlane(request);
        ASSERT_TRUE(result->fault.isEmpty());
        for (const PlanePicture& picture : result->pictures) {
            std::vector<std::uint64_t> expected(kColourCount, 0);
            const double low = picture.colourLow, high = picture.colourHigh;
            for (int row = 0; row < picture.image.height(); ++row)
                for (int column = 0; column < picture.image.width(); ++column) {
                    const Point at = PointInPlane(request.plane, request.point,
                                                  request.view.Horizontal(column * request.stride),
                                                  request.view.Vertical(row * request.stride));
                    const double value = mode.difference
                                             ? Evaluate(request.function, 2002, at) -
                                                   Evaluate(request.function, 1985, at)
                                             : Evaluate(request.function, picture.version, at);
                    int bin = 0;
                    while (bin + 1 < kColourCount &&
                           value >= low + (bin + 1) * (high - low) / kColourCount)
                        ++bin;
                    ++expected[bin];
                }
            EXPECT_EQ(picture.binCounts, expected) << picture.version;
        }
    }
}

// The lowest and highest of a plain pass over the same samples, the first in
// reading order at equal values.
TEST_P(PlaneSamples, RangeEqualsAPlainPassOverTheSamples) {
    const PlaneRequest request = SmallRequest(GetParam());
    const auto result = ComputePlane(request);
    for (const PlanePicture& picture : result->pictures) {
        PictureRange expected{};
        bool first = true;
        for (int row = 0; row < 9; row += request.stride)
            for (int column = 0; column < 13; column += request.stride) {
                const double value = Evaluate(
                    request.function, picture.version,
                    PointInPlane(request.plane, request.point, request.view.Horizontal(column),
                                 request.view.Vertical(row)));
                if (first || value < expected.low)
                    expected.low = value, expected.lowColumn = column, expected.lowRow = row;
                if (first || value > expected.high)
                    expected.high = value, expected.highColumn = column, expected.highRow = row;
                first = false;
            }
        EXPECT_EQ(picture.range.low, expected.low);
        EXPECT_EQ(picture.range.high, expected.high);
        EXPECT_EQ(QPoint(picture.range.lowColumn, picture.range.lowRow),
                  QPoint(expected.lowColumn, expected.lowRow));
        EXPECT_EQ(QPoint(picture.range.highColumn, picture.range.highRow),
                  QPoint(expected.highColumn, expected.highRow));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plane, PlaneSamples,
    testing::Values(PlaneCase{"NoiseXY", Function::Noise, Plane::XY, 1},
                    PlaneCase{"OctavesXZ", Function::OctaveNoise, Plane::XZ, 1},
                    PlaneCase{"NoiseYZ", Function::Noise, Plane::YZ, 1},
                    PlaneCase{"OctavesXYCoarse", Function::OctaveNoise, Plane::XY, 4}),
    [](const testing::TestParamInfo<PlaneCase>& info) { return std::string(info.param.name); });

struct ColourCase {
    const char* name;
    bool difference;
    ColourRange colours;
    double low, high;  // the colour range expected, NaN: fitted to the samples
};

// The difference 2002 − 1985 and fitted colour ranges: each pixel takes the
// colour of the exact value (or difference) on the pictures' one colour
// range, which is [0, 1], [-1, 1], the range of the samples of both pictures
// or, for a difference, the range symmetric about 0 that holds them.
class PlaneColours : public testing::TestWithParam<ColourCase> {};

TEST_P(PlaneColours, FollowTheExactValuesOnTheColourRange) {
    const ColourCase c = GetParam();
    PlaneRequest request = SmallRequest({"", Function::OctaveNoise, Plane::XZ, 1});
    request.difference = c.difference;
    request.colours = c.colours;
    const auto result = ComputePlane(request);
    ASSERT_TRUE(result->fault.isEmpty());
    ASSERT_EQ(result->pictures.size(), c.difference ? 1u : 2u);
    const auto value = [&](std::size_t p, int column, int row) {
        const Point at = PointInPlane(request.plane, request.point, request.view.Horizontal(column),
                                      request.view.Vertical(row));
        return c.difference
                   ? Evaluate(request.function, 2002, at) - Evaluate(request.function, 1985, at)
                   : Evaluate(request.function, request.versions[p], at);
    };
    // A fitted range spans the samples of every picture shown together.
    double largest = 0, lowest = 2, highest = -2;
    for (std::size_t p = 0; p < result->pictures.size(); ++p)
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 13; ++column) {
                const double v = value(p, column, row);
                largest = std::max(largest, std::fabs(v)), lowest = std::min(lowest, v),
                highest = std::max(highest, v);
            }
    const double expectedLow = !std::isnan(c.low) ? c.low : c.difference ? -largest : lowest;
    const double expectedHigh = !std::isnan(c.high) ? c.high : c.difference ? largest : highest;
    for (std::size_t p = 0; p < result->pictures.size(); ++p) {
        const PlanePicture& picture = result->pictures[p];
        double low = 2, high = -2;
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 13; ++column)
                low = std::min(low, value(p, column, row)),
                high = std::max(high, value(p, column, row));
        EXPECT_EQ(picture.colourLow, expectedLow);
        EXPECT_EQ(picture.colourHigh, expectedHigh);
        EXPECT_EQ(picture.range.low, low);
        EXPECT_EQ(picture.range.high, high);
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 13; ++column)
                ASSERT_EQ(
                    picture.image.pixel(column, row),
                    SpanColour(value(p, column, row), expectedLow, expectedHigh, c.difference))
                    << column << ", " << row;
    }
    if (c.difference) {
        EXPECT_EQ(result->pictures.front().version, 0);
    }
}

constexpr double kFitted = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Ranges, PlaneColours,
    testing::Values(ColourCase{"FittedValues", false, ColourRange::Fitted, kFitted, kFitted},
                    ColourCase{"DifferenceFixed", true, ColourRange::Fixed, -1, 1},
                    ColourCase{"DifferenceFitted", true, ColourRange::Fitted, kFitted, kFitted}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// The diverging map is white in the middle and darker towards both ends,
// blue below and red above.
TEST(ColourMap, DivergingMapIsCentredOnZero) {
    const QColor middle = QColor::fromRgb(DivergingColour(0.001));
    const QColor below = QColor::fromRgb(DivergingColour(-1)),
                 above = QColor::fromRgb(DivergingColour(1));
    EXPECT_GT(middle.lightness(), 240);
    EXPECT_LT(below.lightness(), middle.lightness());
    EXPECT_LT(above.lightness(), middle.lightness());
    EXPECT_GT(below.blue(), below.red());
    EXPECT_GT(above.red(), above.blue());
}

// On the integer lattice both noises are 0.5 everywhere: every sample ties,
// and the first one in reading order is both the lowest and the highest.
TEST(PlaneRange, AtEqualValuesTheFirstSampleWins) {
    PlaneRequest request;
    request.versions = {2002, 1985};
    request.point = Point{0, 0, 3};
    request.view = PlaneView{.left = -2, .top = 2, .step = 1, .width = 5, .height = 4};
    // Held here: a range-for over a member of the temporary would read it freed.
    const auto result = ComputePlane(request);
    for (const PlanePicture& picture : result->pictures) {
        EXPECT_EQ(picture.range.low, 0.5);
        EXPECT_EQ(picture.range.high, 0.5);
        EXPECT_EQ(QPoint(picture.range.lowColumn, picture.range.lowRow), QPoint(0, 0));
        EXPECT_EQ(QPoint(picture.range.highColumn, picture.range.highRow), QPoint(0, 0));
    }
}

// A coordinate the noise cannot take reports the fault in the study window's
// language and no picture; the slope and the relief, whose gradients raise
// what the values raise, report the same fault.
TEST(PlaneRange, AFaultingSampleReportsTheFault) {
    PlaneRequest request;
    request.versions = {2002};
    request.point = Point{0, 0, 0};
    request.view = PlaneView{.left = 1e19, .top = 1, .step = 1, .width = 3, .height = 2};
    const auto result = ComputePlane(request);
    EXPECT_TRUE(result->pictures.empty());
    EXPECT_TRUE(result->fault.startsWith(QStringLiteral("outside the noise's domain")))
        << result->fault.toStdString();
    for (const PlaneShow show : {PlaneShow::Slope, PlaneShow::Relief}) {
        request.show = show;
        const auto shown = ComputePlane(request);
        EXPECT_TRUE(shown->pictures.empty());
        EXPECT_EQ(shown->fault, result->fault);
    }
}

std::shared_ptr<const PlaneResult> OnPool(QThreadPool& pool, const PlaneRequest& request) {
    PlaneComputation computation(&pool);
    QSignalSpy finished(&computation, &PlaneComputation::Finished);
    computation.Start(request, false);
    computation.WaitUntilIdle();
    EXPECT_EQ(finished.size(), 1);
    return finished.isEmpty()
               ? nullptr
               : finished.front().front().value<std::shared_ptr<const PlaneResult>>();
}

// One thread or two: the same pictures and ranges as one pass on this thread.
TEST(PlaneComputation, ResultDoesNotDependOnTheThreads) {
    PlaneRequest request = SmallRequest({"", Function::OctaveNoise, Plane::XY, 1});
    request.view.width = 64;
    request.view.height = 40;
    const auto alone = ComputePlane(request);
    for (const int threads : {1, 2}) {
        QThreadPool pool;
        pool.setMaxThreadCount(threads);
        const auto shared = OnPool(pool, request);
        ASSERT_TRUE(shared);
        for (std::size_t p = 0; p < alone->pictures.size(); ++p) {
            EXPECT_EQ(shared->pictures[p].image, alone->pictures[p].image) << threads;
            EXPECT_EQ(shared->pictures[p].range.low, alone->pictures[p].range.low);
            EXPECT_EQ(shared->pictures[p].range.highColumn, alone->pictures[p].range.highColumn);
        }
    }
}

// A newer request supersedes one under way, whose result is never reported;
// coarse first is followed by the full picture.
TEST(PlaneComputation, NewerRequestSupersedesAndCoarseIsFollowedByFull) {
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    PlaneComputation computation(&pool);
    QSignalSpy finished(&computation, &PlaneComputation::Finished);
    PlaneRequest older = SmallRequest({"", Function::OctaveNoise, Plane::XY, 1});
    older.view.width = 400;
    older.view.height = 300;
    PlaneRequest newer = SmallRequest({"", Function::Noise, Plane::YZ, 4});
    computation.Start(older, false);
    computation.Start(newer, true);
    computation.WaitUntilIdle();
    ASSERT_EQ(finished.size(), 2);
    const auto first = finished[0].front().value<std::shared_ptr<const PlaneResult>>();
    const auto second = finished[1].front().value<std::shared_ptr<const PlaneResult>>();
    EXPECT_EQ(first->request.plane, Plane::YZ);
    EXPECT_EQ(first->request.stride, 4);
    EXPECT_EQ(second->request.plane, Plane::YZ);
    EXPECT_EQ(second->request.stride, 1);
}

// Each boundary k / 256 begins colour k; the colours grow lighter from one
// end of the map to the other.
TEST(ColourMap, BoundariesSplitTheValuesAndLightnessRises) {
    for (const int k : {1, 2, 128, 255}) {
        const double boundary = k / 256.0;
        EXPECT_EQ(ValueColour(boundary), BinColour(static_cast<std::uint16_t>(k))) << k;
        EXPECT_EQ(ValueColour(std::nextafter(boundary, 0.0)),
                  BinColour(static_cast<std::uint16_t>(k - 1)))
            << k;
    }
    EXPECT_EQ(ValueColour(0.0), BinColour(0));
    EXPECT_EQ(ValueColour(1.0), BinColour(255));
    const auto luminance = [](QRgb c) {
        return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
    };
    for (int bin = 8; bin < kColourCount; bin += 8)
        EXPECT_LT(luminance(BinColour(static_cast<std::uint16_t>(bin - 8))),
                  luminance(BinColour(static_cast<std::uint16_t>(bin))))
            << bin;
}

}  // namespace
