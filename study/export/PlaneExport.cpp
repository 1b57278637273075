/*
 * Computes a plane of noise samples and streams it through an encoder into one file, which takes
 * its place at the destination only once everything has succeeded. RunExport drives the work on
 * the calling thread: it opens the save file, has the encoder write its beginning, then alternates
 * between computing a band of rows in parallel and writing that band in order, and at the end
 * finishes and commits. BandRunner shares a band's rows among threads that call the encoder's
 * ComputeRow concurrently, and joins them before anything is written. The row functions turn a
 * line of the plane into values, slopes or normal levels, evaluating both versions when the
 * request asks for their difference. MetadataOf describes the same request in texts that are given
 * to the encoder when it is made.
 */
#include "PlaneExport.h"

#include <QDir>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "CheckedSaveFile.h"
#include "ExportEncoders.h"
#include "Extended.h"

namespace Study {

namespace {

// Rows computed between two writes: small enough for a steady progress bar and
// a prompt cancel, large enough that starting the threads costs little.
constexpr int kMinBandRows = 32;

// Without a precision, to_chars gives the shortest text that reads back to the same double,
// whatever the locale: 256.0 becomes "256". That takes at most 24 characters, so 32 always
// suffice. It writes no terminator, hence the explicit length.
QString Shortest(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

QString AxisName(Axis axis) {
    return axis == Axis::X   ? QStringLiteral("x")
           : axis == Axis::Y ? QStringLiteral("y")
                             : QStringLiteral("z");
}

// Each arg call fills the lowest-numbered markers still left, so the order of the calls matters:
// first the bits into %1, then four texts at once into %2 to %5, last the top level into %6. The
// top level is 255 for 8 bits and 65535 for 16.
QString NormalEncodingText(const ExportRequest& request) {
    const PlaneAxes axes = AxesOf(request.plane);
    const QString u = AxisName(axes.horizontal);
    const QString w = AxisName(axes.vertical);
    const int top = (1 << request.normal.bits) - 1;
    return QStringLiteral(
               "%1-bit RGB: the unit normal n = normalize(-s * dv/d%2, -s * dv/d%3, 1) of the "
               "height h = s * v, v %4, from the exact gradient at each sample; red n_%2, green "
               "%5n_%3, blue the component out of the plane; each component c stored as "
               "floor((c + 1) / 2 * %6 + 0.5) (64-bit significand)")
        .arg(request.normal.bits)
        .arg(u, w,
             request.difference ? QStringLiteral("= (d + 1) / 2 for the difference d, as a "
                                                 "height map stores it")
                                : QStringLiteral("the value, as a height map stores it"),
             request.normal.green == GreenAxis::Up ? QStringLiteral("+") : QStringLiteral("-"))
        .arg(top);
}

QString EncodingText(const ExportRequest& request) {
    switch (request.format) {
        case ExportFormat::Picture:
            // The exact comparison is meant for the fixed range of a single version, where the
            // bins can be named as k/256. Any other range, and every difference, is described by
            // its two ends instead.
            if (request.colourLow == 0.0 && request.colourHigh == 1.0 && !request.difference)
                return QStringLiteral(
                    "the study window's colour map: 256 colours over [0, 1], colour k for values "
                    "in [k/256, (k+1)/256)");
            return QStringLiteral(
                       "the study window's %1 map: 256 colours in equal steps over [%2, %3], "
                       "values outside taking the nearer end")
                .arg(request.difference ? QStringLiteral("diverging") : QStringLiteral("colour"),
                     Shortest(request.colourLow), Shortest(request.colourHigh));
        case ExportFormat::HeightMap:
            return request.difference
                       ? QStringLiteral(
                             "16-bit grey level = floor(v * 65535 + 0.5), v = (d + 1) / 2 in "
                             "[0, 1] for the difference d (64-bit significand)")
                       : QStringLiteral(
                             "16-bit grey level = floor(value * 65535 + 0.5), value in [0, 1] "
                             "(64-bit significand)");
        case ExportFormat::NormalMap:
            return NormalEncodingText(request);
        case ExportFormat::Values:
            // Values leave the switch for the return below it, which also gives the function a
            // result on every path.
            break;
    }
    return QStringLiteral(
        "tab-separated; the decimal separator is the full stop; each number is the shortest text "
        "that reads back to the same double");
}

// The two-argument arg replaces both markers in one pass, so a path that itself contains "%2" is
// not mistaken for the place of the reason.
QString CannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

ExportResult Failed(QString message) {
    return {ExportOutcome::Failed, std::move(message)};
}

// One band of rows on several threads, each row by one of them. The first
// fault in row order is kept, as a plain evaluation in order would meet it.
class BandRunner {
  public:
    // Only references to the three arguments are kept, so they must outlive the runner. The column
    // coordinates are the same for every row and are therefore computed once here, then only read
    // by the threads.
    BandRunner(const ExportRequest& request, ExportEncoder& encoder, const ExportControl& control)
        : request_(request), encoder_(encoder), control_(control) {
        for (int c = 0; c < request.grid.Width(); ++c)
            across_.push_back(request.grid.Horizontal(c));
        threads_ = ThreadsOf(request);
    }

    // hardware_concurrency may return 0 when the count is unknown; the maximum turns that into one
    // thread.
    static int ThreadsOf(const ExportRequest& request) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        return request.threads > 0 ? request.threads : static_cast<int>(cores);
    }
    // Eight rows per thread, but never below the minimum: 2 threads get bands of 32 rows, 16
    // threads bands of 128. RunExport both steps by this number and creates the encoder with it,
    // so no band is longer than the encoder was told.
    static int BandRows(const ExportRequest& request) {
        return std::max(kMinBandRows, 8 * ThreadsOf(request));
    }

    // Computes rows [first, end); returns the first fault's message, or an
    // empty text.
    QString Run(int first, int end) {
        // These are set before any helper starts, so the helpers see them without a lock. The
        // fault row starts at the end of the band, above every row in it, so that the first fault
        // recorded always takes effect.
        next_ = first;
        end_ = end;
        faultRow_ = end;
        fault_.clear();
        {
            // The block's end destroys the jthreads and so joins them; only then is the band
            // complete and the fault text readable without the mutex.
            std::vector<std::jthread> helpers;
            // The calling thread works too, so one helper fewer is started than there are workers,
            // and never more workers than rows: a last band of 5 rows with 16 threads gets 4
            // helpers.
            for (int i = 1; i < std::min(threads_, end - first); ++i)
                helpers.emplace_back([this] { Work(); });
            Work();
        }
        return fault_;
    }

  private:
    void Work() {
        const Axis horizontal = AxesOf(request_.plane).horizontal;
        // The atomic increment hands each row to exactly one worker, in ascending order. Each
        // worker that runs out pushes the counter past the end, which does no harm because Run
        // sets it anew for the next band.
        for (int row = next_++; row < end_; row = next_++) {
            // A cancel leaves rows of the band uncomputed without reporting a fault, so the caller
            // must ask again before it writes them. The callback must keep answering true once it
            // has done so.
            if (control_.cancelled && control_.cancelled()) return;
            // The row fixes only the vertical coordinate; the 0.0 merely fills the horizontal one,
            // whose values come from the column coordinates.
            const Point through =
                PointInPlane(request_.plane, request_.point, 0.0, request_.grid.Vertical(row));
            try {
                encoder_.ComputeRow(row, Line{through.x, through.y, through.z, horizontal},
                                    across_);
            } catch (const std::exception& fault) {
                // Caught here because an exception leaving a thread's function would end the
                // program. The other workers carry on, and every earlier row was handed out before
                // this one, so without a cancel the lowest faulting row wins whatever the timing:
                // if row 7 fails first and row 5 later, the message of row 5 replaces that of row
                // 7.
                const std::lock_guard lock(faultMutex_);
                if (row < faultRow_) faultRow_ = row, fault_ = QString::fromUtf8(fault.what());
            }
        }
    }

    const ExportRequest& request_;
    ExportEncoder& encoder_;
    const ExportControl& control_;
    std::vector<double> across_;
    int threads_ = 1;
    std::atomic<int> next_{0};
    int end_ = 0;
    // Guards the fault row and its message while workers run.
    std::mutex faultMutex_;
    int faultRow_ = 0;
    QString fault_;
};

}  // namespace

// The order of the entries is the order in which the file records them. For a difference the
// request's version is ignored, here as in the row functions.
ExportMetadata MetadataOf(const ExportRequest& request) {
    const ExportGrid& grid = request.grid;
    const PlaneAxes axes = AxesOf(request.plane);
    const QString across = AxisName(axes.horizontal);
    const QString up = AxisName(axes.vertical);
    const auto interval = [](const ExportAxis& axis) {
        return QStringLiteral("[%1, %2)").arg(Shortest(axis.low), Shortest(axis.high));
    };
    ExportMetadata metadata{
        {QStringLiteral("Function"), request.function == Function::OctaveNoise
                                         ? QStringLiteral("opnoise(5, 0.5, x, y, z)")
                                         : QStringLiteral("noise(x, y, z)")},
        {QStringLiteral("Version"),
         request.difference
             ? QStringLiteral("2002 - 1985 (the difference)")
             : QString::number(request.version == kImprovedVersion ? kImprovedVersion
                                                                   : kLatticeVersion)},
        {QStringLiteral("Plane"), QString::fromLatin1(PlaneName(request.plane))},
        {QStringLiteral("Point"),
         QStringLiteral("(%1, %2, %3)")
             .arg(Shortest(request.point.x), Shortest(request.point.y), Shortest(request.point.z))},
        {QStringLiteral("Bounds"),
         QStringLiteral("%1 in %2, %3 in %4, %5 = %6")
             .arg(across, interval(grid.across), up, interval(grid.up),
                  AxisName(NormalOf(request.plane)),
                  Shortest(Coordinate(request.point, NormalOf(request.plane))))},
        {QStringLiteral("Samples"),
         QStringLiteral("%1 across (%2), %3 up (%4); sample i of n at low + (high - low) * i / n; "
                        "the first row is the top (highest %4)")
             .arg(grid.Width())
             .arg(across)
             .arg(grid.Height())
             .arg(up)},
        {QStringLiteral("Seamless"),
         grid.seamless ? QStringLiteral("yes: one period (256) along %1 and %2; the tile wraps")
                             .arg(across, up)
                       : QStringLiteral("no")},
        {QStringLiteral("Encoding"), EncodingText(request)},
    };
    if (request.format == ExportFormat::NormalMap) {
        const bool greenUp = request.normal.green == GreenAxis::Up;
        // One-word keys, as the others: Qt's image reader files a key with a
        // space under "Description".
        metadata.emplace_back(QStringLiteral("Height"),
                              QStringLiteral("h = s * v, the height scale s = %1 world units")
                                  .arg(Shortest(request.normal.heightScale)));
        metadata.emplace_back(QStringLiteral("Depth"),
                              QStringLiteral("%1 bits per component").arg(request.normal.bits));
        // With y as the vertical axis, green up reads "up: green holds +n_y, growing toward the
        // top of the picture"; green down changes the sign and the edge together.
        metadata.emplace_back(
            QStringLiteral("Green"),
            QStringLiteral("%1: green holds %2n_%3, growing toward the %4 of the picture")
                .arg(greenUp ? QStringLiteral("up") : QStringLiteral("down"),
                     greenUp ? QStringLiteral("+") : QStringLiteral("-"), up,
                     greenUp ? QStringLiteral("top") : QStringLiteral("bottom")));
    }
    if (request.format == ExportFormat::Picture)
        metadata.emplace_back(
            QStringLiteral("Colours"),
            request.coloursFitted
                ? QStringLiteral("fitted to the samples the window showed: [%1, %2]")
                      .arg(Shortest(request.colourLow), Shortest(request.colourHigh))
                : QStringLiteral("fixed: [%1, %2]")
                      .arg(Shortest(request.colourLow), Shortest(request.colourHigh)));
    return metadata;
}

// The first version is evaluated straight into the output and the 1985 row is then subtracted in
// place, so 0.75 and 0.5 leave 0.25. The output must be as long as the row of coordinates, since
// the loop runs over the output but reads the second row.
void ExportedRow(const ExportRequest& request, const Line& line, std::span<const double> across,
                 std::span<double> values) {
    NoiseBulk::ExactRow(request.function, request.difference ? kImprovedVersion : request.version,
                        line, across, values);
    if (!request.difference) return;
    std::vector<double> lattice(across.size());
    NoiseBulk::ExactRow(request.function, kLatticeVersion, line, across, lattice);
    for (std::size_t c = 0; c < values.size(); ++c) values[c] -= lattice[c];
}

void ExportedSlopeRow(const ExportRequest& request, const Line& line,
                      std::span<const double> across, std::span<PlaneSlope> slopes) {
    const PlaneAxes axes = AxesOf(request.plane);
    std::vector<NoiseUnit::Gradient> gradients(across.size());
    NoiseBulk::GradientRow(request.function,
                           request.difference ? kImprovedVersion : request.version, line, across,
                           gradients);
    if (!request.difference) {
        for (std::size_t c = 0; c < slopes.size(); ++c)
            slopes[c] = {SlopeAlong(gradients[c], axes.horizontal),
                         SlopeAlong(gradients[c], axes.vertical)};
        return;
    }
    std::vector<NoiseUnit::Gradient> lattice(across.size());
    NoiseBulk::GradientRow(request.function, kLatticeVersion, line, across, lattice);
    // The height stored for a difference is (d + 1) / 2, so its slope is half the slope of d: 0.5
    // and −0.25 give 0.375. The subtraction is carried in extended precision and rounded to a
    // double only at the end.
    const auto half = [](double improved, double old) {
        return Platform::RoundToDouble((Platform::Extended{improved} - old) / 2);
    };
    for (std::size_t c = 0; c < slopes.size(); ++c)
        slopes[c] = {
            half(SlopeAlong(gradients[c], axes.horizontal),
                 SlopeAlong(lattice[c], axes.horizontal)),
            half(SlopeAlong(gradients[c], axes.vertical), SlopeAlong(lattice[c], axes.vertical))};
}

namespace {

// A sample's slopes along the plane's axes from the fast gradients, each with
// a bound on its distance from ExportedSlopeRow's (+infinity where the fast
// pass leaves the sample to the exact gradient).
struct FastSlope {
    double across, up;
    double acrossBound, upBound;
};

// For the difference, half of the two versions' difference: the fast one is
// rounded once (the halving is exact), the exact one (taken extended, then
// rounded) within 2^-53 of its own, so beside half the sum of the two bounds
// it may lie 2^-52 of the slope's size farther; the factors cover that.
std::vector<FastSlope> FastSlopeRow(const ExportRequest& request, const Line& line,
                                    std::span<const double> across) {
    const PlaneAxes axes = AxesOf(request.plane);
    std::vector<NoiseUnit::Gradient> gradients(across.size());
    std::vector<double> bounds(across.size());
    NoiseBulk::FastGradientRow(request.function,
                               request.difference ? kImprovedVersion : request.version, line,
                               across, gradients, bounds);
    std::vector<FastSlope> slopes(across.size());
    if (!request.difference) {
        // The fast pass gives one bound per sample, and it serves both slopes.
        for (std::size_t c = 0; c < across.size(); ++c)
            slopes[c] = {SlopeAlong(gradients[c], axes.horizontal),
                         SlopeAlong(gradients[c], axes.vertical), bounds[c], bounds[c]};
        return slopes;
    }
    std::vector<NoiseUnit::Gradient> lattice(across.size());
    std::vector<double> latticeBounds(across.size());
    NoiseBulk::FastGradientRow(request.function, kLatticeVersion, line, across, lattice,
                               latticeBounds);
    for (std::size_t c = 0; c < across.size(); ++c) {
        const double a =
            (SlopeAlong(gradients[c], axes.horizontal) - SlopeAlong(lattice[c], axes.horizontal)) /
            2;
        const double u =
            (SlopeAlong(gradients[c], axes.vertical) - SlopeAlong(lattice[c], axes.vertical)) / 2;
        // With bounds of 1e-12 and 3e-12 this is about 2e-12, and a slope of 0.375 adds some 3e-16
        // below. An infinite bound from either version stays infinite, which sends the sample to
        // the exact gradient.
        const double both = (bounds[c] + latticeBounds[c]) / 2 * (1 + 0x1p-50);
        slopes[c] = {a, u, both + std::fabs(a) * 0x1p-50, both + std::fabs(u) * 0x1p-50};
    }
    return slopes;
}

}  // namespace

std::size_t ExportedNormalRow(const ExportRequest& request, const Line& line,
                              std::span<const double> across,
                              std::span<std::array<std::uint16_t, 3>> levels) {
    // The coordinates still to be evaluated exactly and, in step with them, their columns. If
    // columns 1 and 3 of five stay undecided, the second list holds 1 and 3, the second exact
    // slope lands in column 3, and the result is 2.
    std::vector<double> open;
    std::vector<std::size_t> openIndex;
    const std::vector<FastSlope> fast = FastSlopeRow(request, line, across);
    for (std::size_t c = 0; c < across.size(); ++c) {
        const std::optional<std::array<std::uint16_t, 3>> decided = DecidedNormalLevels(
            fast[c].across, fast[c].up, fast[c].acrossBound, fast[c].upBound, request.normal);
        if (decided) {
            levels[c] = *decided;
        } else {
            open.push_back(across[c]);
            openIndex.push_back(c);
        }
    }
    // The open samples in row order, so that a fault is raised at the first
    // faulting sample as the exact row raises it (the fast pass covers no
    // sample that could fault).
    std::vector<PlaneSlope> slopes(open.size());
    ExportedSlopeRow(request, line, open, slopes);
    for (std::size_t k = 0; k < open.size(); ++k)
        levels[openIndex[k]] = NormalLevels(slopes[k].across, slopes[k].up, request.normal);
    return open.size();
}

ExportResult RunExport(const ExportRequest& request, const ExportControl& control) {
    const int width = request.grid.Width();
    const int height = request.grid.Height();
    // Checked before the file is opened, so a bad size creates nothing.
    if (width < 1 || height < 1 || width > kMaxExportSide || height > kMaxExportSide)
        return Failed(
            QStringLiteral("The size must be from 1 × 1 to %1 × %1 samples.").arg(kMaxExportSide));
    // An unset callback means the export cannot be cancelled; calling an empty std::function would
    // throw.
    const auto cancelled = [&] { return control.cancelled && control.cancelled(); };

    CheckedSaveFile file(request.path);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(CannotWrite(request.path, file.errorString()));
    // Declared before the encoder and so destroyed after it.
    const ExportMetadata metadata = MetadataOf(request);
    const std::unique_ptr<ExportEncoder> encoder =
        EncoderFor(request, metadata, BandRunner::BandRows(request));
    if (!encoder->Begin(file)) return Failed(CannotWrite(request.path, file.Abandon()));

    BandRunner runner(request, *encoder, control);
    // With 100 rows and bands of 32, the bands are [0, 32), [32, 64), [64, 96) and the shorter
    // [96, 100).
    for (int first = 0; first < height; first += BandRunner::BandRows(request)) {
        const int end = std::min(height, first + BandRunner::BandRows(request));
        const QString fault = runner.Run(first, end);
        // Asked before the cancel, so a fault found in a band is reported even if the user
        // cancelled during it.
        if (!fault.isEmpty()) {
            file.cancelWriting();
            return Failed(QStringLiteral("The values cannot be computed: %1").arg(fault));
        }
        // This must come before the write, because workers that saw the cancel have left rows of
        // the band uncomputed.
        if (cancelled()) {
            file.cancelWriting();
            return {ExportOutcome::Cancelled, {}};
        }
        if (!encoder->WriteRows(file, first, end))
            return Failed(CannotWrite(request.path, file.Abandon()));
        // Counts rows already handed to the file, so the last call reports the full height, though
        // finishing and committing are still to come.
        if (control.progress) control.progress(end, height);
    }
    if (!encoder->Finish(file)) return Failed(CannotWrite(request.path, file.Abandon()));
    // The last chance to cancel: the commit below replaces the file at the destination, and no
    // later request is heard.
    if (cancelled()) {
        file.cancelWriting();
        return {ExportOutcome::Cancelled, {}};
    }
    if (!file.commit()) return Failed(CannotWrite(request.path, file.errorString()));
    return {ExportOutcome::Written, {}};
}

}  // namespace Study
