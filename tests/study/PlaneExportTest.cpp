// Exported files, read back: every sample holds the exact function's value
// (as a colour, a 16-bit level or a number) at its coordinates; a seamless
// tile's opposite edges continue each other; the metadata is in the PNG text
// chunks and the header; and a failed write, a fault or a cancel leaves no
// file behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <bit>
#include <charconv>
#include <cmath>
#include <functional>

#include "ColourMap.h"
#include "FileSizeLimit.h"
#include "NoiseBulk.h"
#include "PlaneExport.h"

using namespace Study;

namespace {

// The 16-bit level a height map promises: value × 65535 rounded, halves up.
std::uint32_t Level(double value) {
    // The wider type keeps the product from rounding up to a half step before floor sees it, where
    // long double is wider than double. 0 gives 0, 0.5 gives floor(32767.5 + 0.5) = 32768 and 1
    // gives 65535. The value must not be negative, as the cast to an unsigned type would then be
    // undefined.
    return static_cast<std::uint32_t>(std::floor(static_cast<long double>(value) * 65535 + 0.5L));
}

// Comparing bits is stricter than comparing doubles: 0.0 and -0.0 differ. It also lets numbers
// share one vector type with colours and levels.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The starting point for the tests, which then overwrite what they need to vary: the difference
// flag, the colour span, the point, the grid or the path.
ExportRequest SmallRequest(ExportFormat format, Function function, std::int32_t version,
                           Plane plane, const QString& path) {
    ExportRequest request;
    request.format = format;
    request.function = function;
    request.version = version;
    request.plane = plane;
    // Only the coordinate across the plane is taken from here, so an XY export lies at z = 2.25
    // and an XZ export at y = -0.75. The three values differ, so a mix-up of axes changes the
    // samples.
    request.point = Point{1.53431, -0.75, 2.25};
    // A view of 13 × 9 samples, exported at another size and shape.
    const PlaneView view{.left = -1.3, .top = 2.1, .step = 0.137, .width = 13, .height = 9};
    // 17 × 7 differs from the view in both directions and is not square, so code that used the
    // view's size, or swapped width and height, would fail the size checks.
    request.grid = GridOfView(view, 17, 7);
    request.path = path;
    // Seven rows cannot be shared out evenly among three threads.
    request.threads = 3;
    return request;
}

// The reference that exported samples are held to, worked out one point at a time. For a
// difference it is 2002 minus 1985, in that order, and the request's version is not read.
double ExactAt(const ExportRequest& request, double horizontal, double vertical) {
    const Point at = PointInPlane(request.plane, request.point, horizontal, vertical);
    if (request.difference)
        return Evaluate(request.function, 2002, at) - Evaluate(request.function, 1985, at);
    return Evaluate(request.function, request.version, at);
}

double Parse(QByteArrayView text) {
    double value = 0;
    // from_chars ignores the locale, so a decimal comma is not accepted. The test on end rejects
    // text with anything left over, such as "1.5x", which would otherwise pass as 1.5.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    EXPECT_TRUE(error == std::errc() && end == text.end()) << text.toByteArray().constData();
    return value;
}

// What the file holds at each sample, in reading order, as colours, levels or
// the values' bits; the values' coordinates are checked on the way.
std::vector<std::uint64_t> ReadSamples(const ExportRequest& request) {
    // The checks in here are EXPECT, not ASSERT, because ASSERT cannot be used in a function that
    // returns a value. The caller must therefore check the number of samples before it indexes
    // them.
    std::vector<std::uint64_t> samples;
    if (request.format != ExportFormat::Values) {
        // An unreadable file gives a null image of size 0 × 0: the size check fails, the loops do
        // not run and the result is empty.
        const QImage image(request.path);
        EXPECT_EQ(image.size(), QSize(request.grid.Width(), request.grid.Height()));
        // The format decides how the bytes may be read below: only Format_Grayscale16 has one
        // quint16 for each pixel.
        EXPECT_EQ(image.format(), request.format == ExportFormat::HeightMap
                                      ? QImage::Format_Grayscale16
                                      : QImage::Format_RGB32);
        // Each row is fetched by its own scan line because QImage pads rows to a multiple of four
        // bytes: 17 levels take 34 bytes but the row takes 36, so one running pointer would drift.
        for (int row = 0; row < image.height(); ++row)
            for (int column = 0; column < image.width(); ++column)
                samples.push_back(
                    request.format == ExportFormat::HeightMap
                        ? reinterpret_cast<const quint16*>(image.constScanLine(row))[column]
                        : image.pixel(column, row));
        return samples;
    }
    QFile file(request.path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    int sample = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // What is skipped is the empty piece after a final newline, the metadata and the line of
        // column names. None of them may advance the sample count, or later coordinates would be
        // checked against the wrong place.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith("x\t")) continue;
        const QList<QByteArray> fields = line.split('\t');
        EXPECT_EQ(fields.size(), 4);
        // The position follows from the count alone, with rows in reading order: at width 17,
        // sample 20 is row 1, column 3.
        const int row = sample / request.grid.Width(), column = sample % request.grid.Width();
        const Point at = PointInPlane(request.plane, request.point, request.grid.Horizontal(column),
                                      request.grid.Vertical(row));
        // Exact equality is meant, with no tolerance, as the text of each number must read back to
        // the same double.
        EXPECT_EQ(Parse(fields[0]), at.x);
        EXPECT_EQ(Parse(fields[1]), at.y);
        EXPECT_EQ(Parse(fields[2]), at.z);
        samples.push_back(Bits(Parse(fields[3])));
        ++sample;
    }
    return samples;
}

// A difference d is stored as the level of (d + 1) / 2 and painted in the
// diverging map; a picture takes the colour of its span.
std::uint64_t Expected(const ExportRequest& request, double value) {
    switch (request.format) {
        case ExportFormat::Picture:
            // ValueColour serves only the plain picture over 0 to 1. A difference goes to
            // SpanColour whatever its span, as it needs the other map, and so does a fitted span
            // such as 0.3 to 0.6.
            if (request.difference || request.colourLow != 0 || request.colourHigh != 1)
                return SpanColour(value, request.colourLow, request.colourHigh, request.difference);
            return ValueColour(value);
        case ExportFormat::HeightMap:
            // Differences of -1, 0 and 1 become 0, 0.5 and 1, and so the levels 0, 32768 and
            // 65535. Without the shift a negative difference would have no level.
            return Level(request.difference ? (value + 1) / 2 : value);
        case ExportFormat::Values:
            break;
        case ExportFormat::NormalMap:  // three levels a sample, read in its own test
            // A normal map case added to the sample list by mistake fails here instead of being
            // compared with a meaningless number.
            ADD_FAILURE() << "no single sample";
            break;
    }
    return Bits(value);
}

// Each test gets a fresh fixture and so its own temporary directory, which QTemporaryDir removes
// with its contents when the fixture is destroyed.
class ExportTest : public testing::Test {
  protected:
    // Runs once before the first test of each suite built on this fixture, so one process may call
    // it several times.
    static void SetUpTestSuite() { NoiseBulk::Prepare(); }
    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    QStringList Entries() const {
        // Hidden entries are included so that a temporary file with a leading dot would also be
        // noticed. The list is sorted by name, so two listings can be compared directly.
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QTemporaryDir dir_;
};

// The defaults at the end let a plain case stop after the plane. The span matters only to
// pictures, and the version is not used for the expected value when difference is set.
struct SampleCase {
    const char* name;
    ExportFormat format;
    Function function;
    std::int32_t version;
    Plane plane;
    bool difference = false;
    double colourLow = 0, colourHigh = 1;  // the picture's span
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one ExportTest already has.
class ExportedSamples : public ExportTest, public testing::WithParamInterface<SampleCase> {};

// The file name has no extension, so the format written must come from the request, and QImage
// must recognise the PNG by its content.
TEST_P(ExportedSamples, HoldTheExactValuesAtTheirCoordinates) {
    const SampleCase& c = GetParam();
    ExportRequest request =
        SmallRequest(c.format, c.function, c.version, c.plane, PathOf(QStringLiteral("out")));
    request.difference = c.difference;
    request.colourLow = c.colourLow;
    request.colourHigh = c.colourHigh;
    // Stops here on failure, as there would be no file to read back.
    ASSERT_EQ(RunExport(request).outcome, ExportOutcome::Written);
    const std::vector<std::uint64_t> samples = ReadSamples(request);
    // Must hold before the loops, which index up to 6 × 17 + 16 = 118.
    ASSERT_EQ(samples.size(), 17u * 7u);
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 17; ++column) {
            const double value =
                ExactAt(request, request.grid.Horizontal(column), request.grid.Vertical(row));
            ASSERT_EQ(samples[row * 17 + column], Expected(request, value))
                << "column " << column << ", row " << row << ", value " << value;
        }
}

// Both fixed and fitted spans are covered for pictures. The fixed difference has to give -1 to 1
// itself, because the default span of 0 to 1 would leave out the negative half.
INSTANTIATE_TEST_SUITE_P(
    Formats, ExportedSamples,
    testing::Values(
        SampleCase{"HeightMapOctaves2002", ExportFormat::HeightMap, Function::OctaveNoise, 2002,
                   Plane::XY},
        SampleCase{"HeightMapNoise1985", ExportFormat::HeightMap, Function::Noise, 1985, Plane::YZ},
        SampleCase{"PictureOctaves1985", ExportFormat::Picture, Function::OctaveNoise, 1985,
                   Plane::XZ},
        SampleCase{"ValuesNoise2002", ExportFormat::Values, Function::Noise, 2002, Plane::XZ},
        SampleCase{"ValuesOctaves1985", ExportFormat::Values, Function::OctaveNoise, 1985,
                   Plane::XY},
        SampleCase{"PictureFitted2002", ExportFormat::Picture, Function::Noise, 2002, Plane::XY,
                   false, 0.3, 0.6},
        SampleCase{"DifferenceHeightMap", ExportFormat::HeightMap, Function::Noise, 2002, Plane::XY,
                   true},
        SampleCase{"DifferenceValues", ExportFormat::Values, Function::OctaveNoise, 2002, Plane::YZ,
                   true},
        SampleCase{"DifferencePictureFixed", ExportFormat::Picture, Function::OctaveNoise, 2002,
                   Plane::XZ, true, -1, 1},
        SampleCase{"DifferencePictureFitted", ExportFormat::Picture, Function::Noise, 2002,
                   Plane::XY, true, -0.2, 0.2}),
    [](const auto& info) { return std::string(info.param.name); });

// Width and height differ in each case, so swapped directions are caught. Sizes such as 37 and 29
// do not divide the period of 256, so their steps are not whole numbers.
struct TileCase {
    const char* name;
    Function function;
    std::int32_t version;
    Plane plane;
    int width, height;
};

class SeamlessTile : public ExportTest, public testing::WithParamInterface<TileCase> {};

// The two columns past the right edge are the first two again, and the two
// rows past the top the bottom two: laid side by side, tiles continue each
// other (matching the edge alone would let a mirrored tile pass).
TEST_P(SeamlessTile, OppositeEdgesContinueEachOther) {
    const TileCase& c = GetParam();
    ExportRequest request = SmallRequest(ExportFormat::HeightMap, c.function, c.version, c.plane,
                                         PathOf(QStringLiteral("tile.png")));
    // One value on all three axes serves whichever plane the case names.
    request.point = Point{-300.25, -300.25, -300.25};  // fixes the third coordinate only
    request.grid = SeamlessGrid(c.width, c.height);
    // The expected levels below are computed at coordinates beyond the tile, while the pixels come
    // from inside it. They agree only if the grid spans exactly one period of the function.
    ASSERT_EQ(RunExport(request).outcome, ExportOutcome::Written);
    const QImage tile(request.path);
    ASSERT_EQ(tile.size(), QSize(c.width, c.height));
    const auto level = [&](int column, int row) {
        return std::uint32_t{reinterpret_cast<const quint16*>(tile.constScanLine(row))[column]};
    };
    const ExportGrid& grid = request.grid;
    // At width 64 the step is 4, so column 64 lies one period on from column 0, and column 65 one
    // period on from column 1.
    for (int past = 0; past < 2; ++past) {
        for (int row = 0; row < c.height; ++row)
            ASSERT_EQ(level(past, row),
                      Level(ExactAt(request, grid.across.At(c.width + past), grid.Vertical(row))))
                << "column " << past << ", row " << row;
        // The up axis counts from the bottom while image rows count from the top. In a tile 48
        // high, up position 48 is compared with row 47, the bottom one, and position 49 with row
        // 46.
        for (int column = 0; column < c.width; ++column)
            ASSERT_EQ(level(column, c.height - 1 - past),
                      Level(ExactAt(request, grid.Horizontal(column), grid.up.At(c.height + past))))
                << "column " << column << ", row " << c.height - 1 - past;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, SeamlessTile,
    testing::Values(TileCase{"Octaves2002", Function::OctaveNoise, 2002, Plane::XY, 64, 48},
                    TileCase{"Octaves1985", Function::OctaveNoise, 1985, Plane::YZ, 48, 64},
                    TileCase{"Noise1985", Function::Noise, 1985, Plane::XZ, 37, 29},
                    TileCase{"Noise2002", Function::Noise, 2002, Plane::XZ, 29, 37}),
    [](const auto& info) { return std::string(info.param.name); });

using Metadata = ExportTest;

TEST_F(Metadata, IsInTheTextChunksAndTheHeader) {
    // These lines are the same for all four formats. The plane is xz, so the bounds give ranges
    // for x and z and the point's single value for y.
    const QStringList expected = {
        QStringLiteral("Function: opnoise(5, 0.5, x, y, z)"),
        QStringLiteral("Version: 1985"),
        QStringLiteral("Plane: xz"),
        QStringLiteral("Point: (1.53431, -0.75, 2.25)"),
        QStringLiteral("Bounds: x in [0, 256), z in [0, 256), y = -0.75"),
        QStringLiteral("Seamless: yes: one period (256) along x and z; the tile wraps"),
    };
    // Each round writes to the same path, so each export after the first also has to replace an
    // existing file.
    for (const ExportFormat format : {ExportFormat::Picture, ExportFormat::HeightMap,
                                      ExportFormat::Values, ExportFormat::NormalMap}) {
        ExportRequest request = SmallRequest(format, Function::OctaveNoise, 1985, Plane::XZ,
                                             PathOf(QStringLiteral("meta")));
        request.grid = SeamlessGrid(8, 8);
        ASSERT_EQ(RunExport(request).outcome, ExportOutcome::Written);
        QStringList found;
        if (format == ExportFormat::Values) {
            QFile file(request.path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Dropping the two characters "# " leaves the same "Key: text" form that the PNG
            // branch puts together, so one list of expected lines serves both.
            for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
                if (line.startsWith(QStringLiteral("# "))) found << line.mid(2);
            EXPECT_TRUE(found.contains(QStringLiteral(
                "Encoding: tab-separated; the decimal separator is the full stop; each number is "
                "the shortest text that reads back to the same double")));
        } else {
            QImageReader reader(request.path);
            for (const QString& key : reader.textKeys())
                found << key + QStringLiteral(": ") + reader.text(key);
        }
        // Only presence is tested: the order does not matter and further entries are allowed.
        for (const QString& line : expected)
            EXPECT_TRUE(found.contains(line))
                << static_cast<int>(format) << ": " << line.toStdString();
    }
}

// The directory is passed in when the test runs because the temporary path does not exist yet when
// the cases are listed.
struct FailureCase {
    const char* name;
    std::function<void(ExportRequest&, const QString& dir)> arrange;
    const char* message;  // the start of what the user is told
};

class NothingIsLeft : public ExportTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(NothingIsLeft, WhenTheExportFails) {
    const FailureCase& c = GetParam();
    // The file and the directory are made for every case, needed or not, and before the listing is
    // taken, so they count as part of what was there.
    QFile blocker(PathOf(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("a-directory")));
    const QStringList before = Entries();

    ExportRequest request = SmallRequest(ExportFormat::HeightMap, Function::OctaveNoise, 2002,
                                         Plane::XY, PathOf(QStringLiteral("out.png")));
    // Comes after the request is complete, so a case can override its path, format, point or grid.
    c.arrange(request, dir_.path());
    const ExportResult result = RunExport(request);
    EXPECT_EQ(result.outcome, ExportOutcome::Failed);
    // Only the start is compared, since the rest may hold a path or the system's own words.
    // fromUtf8 is needed for the × in one of the messages.
    EXPECT_TRUE(result.message.startsWith(QString::fromUtf8(c.message)))
        << result.message.toStdString();
    EXPECT_EQ(Entries(), before);
    // Covers paths outside the temporary directory, which the listing cannot see. It asks for a
    // regular file because in one case the path is a directory that rightly still exists.
    EXPECT_FALSE(QFileInfo(request.path).isFile());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, NothingIsLeft,
    testing::Values(
        FailureCase{"ParentIsARegularFile",
                    [](ExportRequest& r, const QString& dir) {
                        // A regular file cannot have children, so no file can be created at this
                        // path.
                        r.path = dir + QStringLiteral("/a-file/out.png");
                    },
                    "Could not write "},
        FailureCase{"PathIsADirectory",
                    [](ExportRequest& r, const QString& dir) {
                        r.path = dir + QStringLiteral("/a-directory");
                    },
                    "Could not write "},
        FailureCase{"InsideProc",
                    [](ExportRequest& r, const QString&) {
                        // The system lets no one create files in /proc, not even root, so this
                        // case does not depend on who runs the tests.
                        r.path = QStringLiteral("/proc/noise-export.tsv");
                        r.format = ExportFormat::Values;
                    },
                    "Could not write /proc/noise-export.tsv: "},
        FailureCase{"NoiseFault", [](ExportRequest& r, const QString&) { r.point.z = 1e300; },
                    "The values cannot be computed: "},
        FailureCase{"GradientFault",
                    [](ExportRequest& r, const QString&) {
                        // z is the fixed coordinate of the XY plane, so every sample has the
                        // fault. The normal map takes this case through the gradients instead of
                        // the values.
                        r.point.z = 1e300;
                        r.format = ExportFormat::NormalMap;
                    },
                    "The values cannot be computed: "},
        FailureCase{"NoSamples",
                    [](ExportRequest& r, const QString&) { r.grid = SeamlessGrid(0, 4); },
                    "The size must be from 1 × 1 to "}),
    [](const auto& info) { return std::string(info.param.name); });

// Writing stops at the limit with an error, as it does on a full disk.
TEST_F(ExportTest, AWriteThatFailsPartWayLeavesNoFile) {
    const QStringList before = Entries();
    const StudyTesting::FileSizeLimit limit(64 * 1024);
    // Without the limit the exports below would succeed, and the failures would point at the wrong
    // cause.
    ASSERT_TRUE(limit.Set());
    for (const ExportFormat format : {ExportFormat::Picture, ExportFormat::HeightMap,
                                      ExportFormat::Values, ExportFormat::NormalMap}) {
        ExportRequest request =
            SmallRequest(format, Function::Noise, 2002, Plane::XY, PathOf(QStringLiteral("big")));
        // The file must pass the limit even after PNG compression. Uncompressed, the height map's
        // 512 × 512 levels of two bytes take 524288 bytes, eight times 64 × 1024.
        request.grid = SeamlessGrid(512, 512);
        const ExportResult result = RunExport(request);
        EXPECT_EQ(result.outcome, ExportOutcome::Failed) << static_cast<int>(format);
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("Could not write ")));
        // The cause, as the system names it, not "Unknown error".
        EXPECT_TRUE(result.message.endsWith(QStringLiteral(": File too large")))
            << result.message.toStdString();
    }
    // Checked once after all the formats, so a file left by any of them shows up here.
    EXPECT_EQ(Entries(), before);
}

struct CancelCase {
    const char* name;
    ExportFormat format;
    bool atTheLastRow;  // else after the first band
};

class Cancelled : public ExportTest, public testing::WithParamInterface<CancelCase> {};

// A file already at the path stays as it was; no new file appears.
TEST_P(Cancelled, ExportLeavesTheFileAsItWas) {
    // The old file is written and closed before the listing, so it is in both listings. They show
    // that nothing was added or removed, and the last check shows that the contents survived.
    const CancelCase& c = GetParam();
    const QString path = PathOf(QStringLiteral("kept"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QStringList before = Entries();

    ExportRequest request = SmallRequest(c.format, Function::OctaveNoise, 1985, Plane::XY, path);
    request.grid = SeamlessGrid(64, 200);
    // Atomic because the export uses several threads, and the flag is set in one callback and read
    // in the other.
    std::atomic<bool> cancel{false};
    ExportControl control;
    control.cancelled = [&] { return cancel.load(); };
    control.progress = [&](int done, int rows) {
        // The first kind of case sets the flag at the first report. The other waits until all 200
        // rows are reported, so the export must still look at the flag after its last row and
        // before it replaces the old file.
        if (!c.atTheLastRow || done == rows) cancel = true;
    };
    EXPECT_EQ(RunExport(request, control).outcome, ExportOutcome::Cancelled);
    EXPECT_EQ(Entries(), before);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

// Pictures, height maps, values and normal maps are each cancelled at least once, and values and
// normal maps at both moments.
INSTANTIATE_TEST_SUITE_P(
    Moments, Cancelled,
    testing::Values(CancelCase{"PictureAfterTheFirstBand", ExportFormat::Picture, false},
                    CancelCase{"HeightMapAtTheLastRow", ExportFormat::HeightMap, true},
                    CancelCase{"ValuesAfterTheFirstBand", ExportFormat::Values, false},
                    CancelCase{"ValuesAtTheLastRow", ExportFormat::Values, true},
                    CancelCase{"NormalMapAfterTheFirstBand", ExportFormat::NormalMap, false},
                    CancelCase{"NormalMapAtTheLastRow", ExportFormat::NormalMap, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
