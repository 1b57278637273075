// Normal maps, read back: every pixel is the normal of h = s · v at its sample
// from the noise unit's exact gradient, in the promised levels and green
// convention, and leans the way the values fall; a seamless normal map
// continues across its edges; the file says how it was made.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <array>
#include <cmath>

#include "NoiseBulk.h"
#include "NoiseGradient.h"
#include "PlaneExport.h"

using namespace Study;

namespace {

using Levels = std::array<std::uint32_t, 3>;
using Normal = std::array<long double, 3>;

// The slopes of v along the plane's horizontal and vertical axes, from the
// noise unit's gradient at that point (for a difference, half that of d, as
// the height map stores (d + 1) / 2).
std::array<double, 2> SlopesAt(const ExportRequest& request, double horizontal, double vertical) {
    const Point p = PointInPlane(request.plane, request.point, horizontal, vertical);
    const auto gradient = [&](std::int32_t version) {
        return request.function == Function::OctaveNoise
                   ? NoiseUnit::opnoiseGradientOf(version, 5, 0.5, p.x, p.y, p.z)
                   : NoiseUnit::noiseGradientOf(version, p.x, p.y, p.z);
    };
    const auto alongPlane = [&](const NoiseUnit::Gradient& g) -> std::array<double, 2> {
        switch (request.plane) {
            case Plane::XY:
                return {g.dx, g.dy};
            case Plane::XZ:
                return {g.dx, g.dz};
            case Plane::YZ:
                break;
        }
        return {g.dy, g.dz};
    };
    if (!request.difference) return alongPlane(gradient(request.version));
    const auto improved = alongPlane(gradient(2002));
    const auto lattice = alongPlane(gradient(1985));
    return {static_cast<double>((static_cast<long double>(improved[0]) - lattice[0]) / 2),
            static_cast<double>((static_cast<long double>(improved[1]) - lattice[1]) / 2)};
}

// The unit normal (u, w, out of the plane) of h = s · v.
Normal NormalOf(const ExportRequest& request, const std::array<double, 2>& slopes) {
    const long double s = request.normal.heightScale;
    const long double u = -s * slopes[0], w = -s * slopes[1];
    const long double length = std::sqrt(u * u + w * w + 1);
    return {u / length, w / length, 1 / length};
}

long double Top(const ExportRequest& request) {
    return std::ldexp(1.0L, request.normal.bits) - 1;
}

// Red n_u, green ±n_w, blue the rest; each c at floor((c + 1) / 2 × top + ½).
Levels ExpectedLevels(const ExportRequest& request, double horizontal, double vertical) {
    const Normal n = NormalOf(request, SlopesAt(request, horizontal, vertical));
    const long double green = request.normal.green == GreenAxis::Up ? n[1] : -n[1];
    Levels levels{};
    const std::array<long double, 3> components{n[0], green, n[2]};
    for (std::size_t k = 0; k < 3; ++k)
        levels[k] =
            static_cast<std::uint32_t>(std::floor((components[k] + 1) / 2 * Top(request) + 0.5L));
    return levels;
}

// The file's levels, row by row, read through Qt's own PNG reader.
std::vector<Levels> ReadLevels(const ExportRequest& request) {
    const QImage image(request.path);
    EXPECT_EQ(image.size(), QSize(request.grid.Width(), request.grid.Height()));
    EXPECT_EQ(image.format(),
              request.normal.bits == 8 ? QImage::Format_RGB32 : QImage::Format_RGBX64);
    std::vector<Levels> levels;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column) {
            if (request.normal.bits == 8) {
                const QRgb pixel = image.pixel(column, row);
                levels.push_back({static_cast<std::uint32_t>(qRed(pixel)),
                                  static_cast<std::uint32_t>(qGreen(pixel)),
                                  static_cast<std::uint32_t>(qBlue(pixel))});
            } else {
                const QRgba64 pixel =
                    reinterpret_cast<const QRgba64*>(image.constScanLine(row))[column];
                levels.push_back({pixel.red(), pixel.green(), pixel.blue()});
            }
        }
    return levels;
}

class NormalMapTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { NoiseBulk::Prepare(); }
    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

struct NormalCase {
    const char* name;
    Function function;
    std::int32_t version;
    Plane plane;
    bool difference;
    int bits;
    GreenAxis green;
    double heightScale;
};

ExportRequest RequestOf(const NormalCase& c, const QString& path) {
    ExportRequest request;
    request.format = ExportFormat::NormalMap;
    request.function = c.function;
    request.version = c.version;
    request.difference = c.difference;
    request.plane = c.plane;
    request.point = Point{1.53431, -0.75, 2.25};
    request.normal = {c.bits, c.green, c.heightScale};
    // A view of 13 × 9 samples, exported at another size and shape.
    const PlaneView view{.left = -1.3, .top = 2.1, .step = 0.137, .width = 13, .height = 9};
    request.grid = GridOfView(view, 17, 7);
    request.path = path;
    request.threads = 3;
    return request;
}

class NormalPixels : public NormalMapTest, public testing::WithParamInterface<NormalCase> {};

// Each pixel holds the levels of the normal at its sample, the point a
// height map of the same settings samples; and, decoded, the normal leans
// away from where the values rise, as central differences of the values say.
TEST_P(NormalPixels, AreTheNormalsOfTheExactGradientAtTheirSamples) {
    const NormalCase& c = GetParam();
    const ExportRequest request = RequestOf(c, PathOf(QStringLiteral("normals.png")));
    ASSERT_EQ(RunExport(request).outcome, ExportOutcome::Written);
    const std::vector<Levels> levels = ReadLevels(request);
    ASSERT_EQ(levels.size(), 17u * 7u);
    const ExportGrid& grid = request.grid;
    const auto value = [&](double horizontal, double vertical) {
        const Point at = PointInPlane(request.plane, request.point, horizontal, vertical);
        const double v =
            Evaluate(request.function, request.difference ? 2002 : request.version, at);
        return request.difference ? (v - Evaluate(request.function, 1985, at) + 1) / 2 : v;
    };
    constexpr double kStep = 1e-6;
    // Half a level off the rounded value, and a little for the differences.
    const long double tolerance = 1 / Top(request) + 1e-4L;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 17; ++column) {
            const double u = grid.Horizontal(column), w = grid.Vertical(row);
            const Levels& found = levels[row * 17 + column];
            ASSERT_EQ(found, ExpectedLevels(request, u, w))
                << "column " << column << ", row " << row;
            const std::array<double, 2> differences{
                (value(u + kStep, w) - value(u - kStep, w)) / (2 * kStep),
                (value(u, w + kStep) - value(u, w - kStep)) / (2 * kStep)};
            const Normal leaning = NormalOf(request, differences);
            const double sign = c.green == GreenAxis::Up ? 1 : -1;
            const std::array<long double, 3> expected{leaning[0], sign * leaning[1], leaning[2]};
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(found[k] / Top(request) * 2 - 1, expected[k], tolerance)
                    << "component " << k << ", column " << column << ", row " << row;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NormalPixels,
    testing::Values(NormalCase{"Octaves2002Sixteen", Function::OctaveNoise, 2002, Plane::XY, false,
                               16, GreenAxis::Up, 1.0},
                    NormalCase{"Noise1985EightGreenDown", Function::Noise, 1985, Plane::YZ, false,
                               8, GreenAxis::Down, 2.5},
                    NormalCase{"Octaves1985GreenDown", Function::OctaveNoise, 1985, Plane::XZ,
                               false, 16, GreenAxis::Down, 0.125},
                    NormalCase{"Noise2002SteepEight", Function::Noise, 2002, Plane::XZ, false, 8,
                               GreenAxis::Up, 40.0},
                    NormalCase{"DifferenceOfOctaves", Function::OctaveNoise, 2002, Plane::XY, true,
                               16, GreenAxis::Up, 3.0},
                    NormalCase{"DifferenceOfNoiseEight", Function::Noise, 2002, Plane::YZ, true, 8,
                               GreenAxis::Down, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A flat field's normal is (0, 0, 1): the middle level, halves rounded up,
// in red and green and the top level in blue.
TEST_F(NormalMapTest, AtHeightScaleZeroEveryPixelIsTheUpright) {
    for (const int bits : {8, 16}) {
        ExportRequest request =
            RequestOf({"", Function::Noise, 1985, Plane::XY, false, bits, GreenAxis::Down, 0.0},
                      PathOf(QStringLiteral("flat.png")));
        ASSERT_EQ(RunExport(request).outcome, ExportOutcome::Written);
        const std::uint32_t middle = bits == 8 ? 128 : 32768, top = bits == 8 ? 255 : 65535;
        for (const Levels& levels : ReadLevels(request))
            ASSERT_EQ(levels, (Levels{middle, middle, top})) << bits << " bits";
    }
}

struct TileCase {
    const char* name;
    Function function;
    std::int32_t version;
    Plane plane;
    bool difference;
    int width, height;
};

class SeamlessNormalMap : public NormalMapTest, public testing::WithParamInterface<TileCase> {};

// The two columns past the right edge, at 256 and one step on, have the
// normals of the first two columns, and the two rows past the top those of
// the bottom two: the gradient is periodic there, so tiles laid side by side
// continue each other's slopes (matching the edge alone would let a mirrored
// tile pass).
TEST_P(SeamlessNormalMap, ContinuesAcrossItsEdges) {
    const TileCase& c = GetParam();
    ExportRequest request =
        RequestOf({"", c.function, c.version, c.plane, c.difference, 16, GreenAxis::Up, 4.0},
                  PathOf(QStringLiteral("tile.png")));
    request.point = Point{-300.25, -300.25, -300.25};  // fixes the third coordinate only
    request.grid = SeamlessGrid(c.width, c.height);
    ASSERT_EQ(RunExport(request).outcome, ExportOutcome::Written);
    const std::vector<Levels> levels = ReadLevels(request);
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(c.width * c.height));
    const auto at = [&](int column, int row) { return levels[row * c.width + column]; };
    const ExportGrid& grid = request.grid;
    for (int past = 0; past < 2; ++past) {
        for (int row = 0; row < c.height; ++row)
            ASSERT_EQ(at(past, row),
                      ExpectedLevels(request, grid.across.At(c.width + past), grid.Vertical(row)))
                << "column " << past << ", row " << row;
        for (int column = 0; column < c.width; ++column)
            ASSERT_EQ(at(column, c.height - 1 - past),
                      ExpectedLevels(request, grid.Horizontal(column), grid.up.At(c.height + past)))
                << "column " << column << ", row " << c.height - 1 - past;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, SeamlessNormalMap,
    testing::Values(TileCase{"Octaves2002", Function::OctaveNoise, 2002, Plane::XY, false, 64, 48},
                    TileCase{"Octaves1985", Function::OctaveNoise, 1985, Plane::YZ, false, 48, 64},
                    TileCase{"Noise1985", Function::Noise, 1985, Plane::XZ, false, 37, 29},
                    TileCase{"Noise2002", Function::Noise, 2002, Plane::XZ, false, 29, 37},
                    TileCase{"Difference", Function::OctaveNoise, 2002, Plane::XY, true, 40, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NormalMapTest, RecordsItsHeightScaleDepthAndGreen) {
    ExportRequest request =
        RequestOf({"", Function::Noise, 1985, Plane::XZ, false, 8, GreenAxis::Down, 2.5},
                  PathOf(QStringLiteral("meta.png")));
    ASSERT_EQ(RunExport(request).outcome, ExportOutcome::Written);
    QImageReader reader(request.path);
    EXPECT_EQ(reader.text(QStringLiteral("Height")),
              QStringLiteral("h = s * v, the height scale s = 2.5 world units"));
    EXPECT_EQ(reader.text(QStringLiteral("Depth")), QStringLiteral("8 bits per component"));
    EXPECT_EQ(reader.text(QStringLiteral("Green")),
              QStringLiteral("down: green holds -n_z, growing toward the bottom of the picture"));
    EXPECT_EQ(reader.text(QStringLiteral("Version")), QStringLiteral("1985"));
    EXPECT_TRUE(reader.text(QStringLiteral("Encoding"))
                    .startsWith(QStringLiteral("8-bit RGB: the unit normal n = normalize(-s * "
                                               "dv/dx, -s * dv/dz, 1)")))
        << reader.text(QStringLiteral("Encoding")).toStdString();
}

// A map's rows as the export computes them (fast where the bound decides)
// against NormalLevels of the exact slopes at every pixel.
struct RowMap {
    const char* name;
    Function function;
    std::int32_t version;
    Plane plane;
    int bits;
    GreenAxis green;
    double heightScale;
    // The first sample and the step along both axes, the plane's own
    // coordinate.
    double origin, step, depth;
    bool difference = false;  // of the two versions (then `version` is unused)
};

// The steepest scale makes a sample's level most sensitive to its slopes, so
// many pixels lie near a level boundary; lattice points (integer
// coordinates, step 1) have slopes that are exactly 0 along some axes, a
// normal component exactly 0 and so, at 16 bits, a scaled level exactly on a
// boundary, and a hair beside them a level within the bound of one.
const RowMap kRowMaps[] = {
    {"NoiseXY16", Function::Noise, kImprovedVersion, Plane::XY, 16, GreenAxis::Up, 1, -2.3, 0.0371,
     1.53431},
    {"OctavesXZ8", Function::OctaveNoise, kImprovedVersion, Plane::XZ, 8, GreenAxis::Down, 3.5, 0.4,
     0.0113, -0.75},
    {"OctavesYZ16Steep", Function::OctaveNoise, kImprovedVersion, Plane::YZ, 16, GreenAxis::Up,
     kMaxHeightScale, 7.1, 0.0093, 2.25},
    {"NoiseXZ8Steep", Function::Noise, kImprovedVersion, Plane::XZ, 8, GreenAxis::Up,
     kMaxHeightScale, -1.1, 0.0617, 0.5},
    {"LatticeNoiseXY16", Function::Noise, kLatticeVersion, Plane::XY, 16, GreenAxis::Down, 2, -1.3,
     0.0417, 1.53431},
    {"LatticeOctavesYZ8", Function::OctaveNoise, kLatticeVersion, Plane::YZ, 8, GreenAxis::Up, 1,
     0.2, 0.0291, -0.75},
    {"NoiseOnLatticePoints", Function::Noise, kImprovedVersion, Plane::XY, 16, GreenAxis::Up, 1, 0,
     1, 3},
    {"OctavesNearLatticePoints", Function::OctaveNoise, kImprovedVersion, Plane::XZ, 16,
     GreenAxis::Down, 1, 1e-13, 1, 4},
    {"DifferenceXY16", Function::Noise, kImprovedVersion, Plane::XY, 16, GreenAxis::Up, 1, -1.7,
     0.0313, 1.53431, true},
    {"DifferenceOfOctavesYZ8Steep", Function::OctaveNoise, kImprovedVersion, Plane::YZ, 8,
     GreenAxis::Down, kMaxHeightScale, 0.3, 0.0097, -2.5, true},
};

class NormalRows : public NormalMapTest, public testing::WithParamInterface<RowMap> {};

TEST_P(NormalRows, AreTheLevelsOfTheExactSlopesAtEveryPixel) {
    const RowMap& m = GetParam();
    ExportRequest request;
    request.format = ExportFormat::NormalMap;
    request.function = m.function;
    request.version = m.version;
    request.difference = m.difference;
    request.plane = m.plane;
    request.normal = {m.bits, m.green, m.heightScale};
    const PlaneAxes axes = AxesOf(m.plane);
    constexpr int kSide = 48;
    std::vector<double> across(kSide);
    for (int i = 0; i < kSide; ++i) across[i] = m.origin + i * m.step;
    std::size_t exactSamples = 0;
    for (int j = 0; j < kSide; ++j) {
        double coordinates[3] = {m.depth, m.depth, m.depth};
        coordinates[static_cast<int>(axes.vertical)] = m.origin + j * m.step;
        const Line line{coordinates[0], coordinates[1], coordinates[2], axes.horizontal};
        std::vector<std::array<std::uint16_t, 3>> levels(kSide);
        exactSamples += ExportedNormalRow(request, line, across, levels);
        std::vector<PlaneSlope> slopes(kSide);
        ExportedSlopeRow(request, line, across, slopes);
        for (int i = 0; i < kSide; ++i)
            ASSERT_EQ(levels[i], NormalLevels(slopes[i].across, slopes[i].up, request.normal))
                << "row " << j << ", sample " << i;
    }
    // On lattice points the bound must leave the levels on a boundary to the
    // exact gradient; elsewhere the fast pass decides almost every pixel.
    if (m.step == 1) {
        EXPECT_GT(exactSamples, std::size_t{0});
    }
    if (m.step != 1) {
        EXPECT_LT(exactSamples, std::size_t{kSide * kSide / 10});
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, NormalRows, testing::ValuesIn(kRowMaps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
