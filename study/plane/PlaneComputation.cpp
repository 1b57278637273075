/*
 * Turns a request into a job whose rows can be computed in any order, then assembles their results
 * into coloured pictures. The job's constructor picks one of four row methods and sizes every
 * buffer, ComputeRow fills one row's slots, and Result merges ranges, fixes the colour ends and
 * paints what could not be painted earlier. PlaneComputation runs the rows on a pool and keeps the
 * newest job in current_; a job that is no longer current when it finishes is dropped.
 * ComputePlane runs the same steps on the calling thread.
 */
#include "PlaneComputation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numeric>

#include "ColourMap.h"
#include "FaultText.h"
#include "FloatFault.h"
#include "GradientPlaneRow.h"
#include "PlaneRows.h"

namespace Study {

// Rounds up, because sample 0 is taken as well: 10 columns at stride 4 give 3, at 0, 4 and 8. The
// stride must be at least 1; the job clamps it before calling.
int StridedCount(int count, int stride) {
    return count <= 0 ? 0 : (count + stride - 1) / stride;
}

void SetColourRanges(std::vector<PlanePicture>& pictures, const PlaneRequest& request) {
    if (pictures.empty()) return;
    const ColourRange colours = request.colours;
    // A slope is a length, a difference's too: a sequential map from 0.
    const bool difference = request.difference && request.show == PlaneShow::Value;
    // One range over every picture, so that the same colour means the same
    // value in all of them and the versions compare by eye under one bar.
    double low = pictures.front().range.low, high = pictures.front().range.high;
    // The pictures' ranges must already be filled in; their colour ends are only written further
    // down.
    for (const PlanePicture& picture : pictures)
        low = std::min(low, picture.range.low), high = std::max(high, picture.range.high);
    double colourLow = difference ? -1.0 : 0.0, colourHigh = 1.0;
    // The fixed top of a slope, which fitted colours replace below.
    if (request.show == PlaneShow::Slope)
        colourHigh = FixedSlopeTop(request.function, request.versions, request.difference,
                                   SamplesOf(request.plane, request.point, request.view));
    // A relief keeps 0 to 1 here even when fitted colours are asked for.
    if (colours == ColourRange::Fitted && request.show != PlaneShow::Relief) {
        // A difference is widened to the larger magnitude so that 0 stays in the middle of the
        // map: extremes of -0.2 and 0.5 give -0.5 to 0.5.
        const double largest = std::max(std::fabs(low), std::fabs(high));
        colourLow = difference ? -largest : low;
        colourHigh = difference ? largest : high;
    }
    for (PlanePicture& picture : pictures) {
        picture.colourLow = colourLow;
        picture.colourHigh = colourHigh;
    }
}

QRgb ShownColour(double sample, double low, double high, const PlaneRequest& request) {
    switch (request.show) {
        case PlaneShow::Relief:
            return StepColour(SpanBin(sample, 0.0, 1.0), request);
        case PlaneShow::Slope:
            // The last argument stays false even for the slope of a difference, which is a length
            // and has no negative side; only values use the diverging map.
            return SpanColour(sample, low, high, false);
        default:
            return SpanColour(sample, low, high, request.difference);
    }
}

QRgb StepColour(int step, const PlaneRequest& request) {
    if (request.show == PlaneShow::Relief) return qRgb(step, step, step);
    return BinColour(static_cast<std::uint16_t>(step));
}

namespace {

// The lowest and highest of a row of values, the first met winning ties.
RowExtremes ExtremesOf(std::span<const double> values) {
    // Reads the first value unconditionally, so the row must not be empty; ComputeRow returns
    // early when there are no columns.
    RowExtremes e{values[0], 0, values[0], 0};
    for (std::size_t i = 1; i < values.size(); ++i) {
        // Strict comparisons keep the earlier index at equal values, as Result does between rows.
        if (values[i] < e.low) e.low = values[i], e.lowIndex = i;
        if (values[i] > e.high) e.high = values[i], e.highIndex = i;
    }
    return e;
}

}  // namespace

// One request in flight: its rows, the pictures they fill, and the flag that
// abandons them.
struct PlaneComputation::Job {
    // The job's own copy, which the constructor may alter; the result reports this copy.
    PlaneRequest request;
    bool thenFull = false;
    // Every sample evaluated exactly and kept, for colours that need the
    // range first or the difference of two versions.
    bool exact = false;
    // A slope or relief whose colour ends are known before its range: each
    // pixel's step decided on the fast gradient.
    bool decidedSteps = false;
    double stepLow = 0.0, stepHigh = 1.0;
    // A slope in fitted colours: each sample kept as the interval the fast
    // gradient puts it in (exact at the row's extremes), its step decided
    // once the range is known.
    bool fittedSlope = false;
    std::vector<ShownInterval> intervals;  // picture × row × column, when fittedSlope
    int columns = 0, rows = 0;
    std::vector<double> values;      // picture × row × column, when exact
    std::vector<double> horizontal;  // the computed columns' coordinates
    std::vector<int> items;          // picture × row, in reading order
    std::vector<QImage> images;
    // The non-const bits() can detach an image from shared data, so it is called once before the
    // rows start; the workers then write through plain pointers to separate rows.
    std::vector<uchar*> bits;  // each image's first scan line, taken on the UI thread
    std::vector<RowExtremes> rowRanges;
    std::vector<std::string> rowFaults;
    std::vector<std::array<std::uint32_t, kColourCount>> rowCounts;
    // Set by Cancel while rows may be running on other threads, hence atomic.
    std::atomic<bool> cancelled{false};
    QElapsedTimer timer;

    explicit Job(const PlaneRequest& r) : request(r) {
        timer.start();
        // Remembered before the next line can clear the flag: a difference asked of fewer than two
        // versions becomes plain pictures, yet this job still evaluates them exactly.
        const bool differenceAsked = request.difference;
        if (request.difference && request.versions.size() < 2) request.difference = false;
        // At most one of the three flags ends up true. Reliefs and fixed slopes are decided at
        // once, fitted slopes keep intervals, and differences and fitted values are exact; with
        // none set, fixed values go through PlaneRow.
        decidedSteps = request.show != PlaneShow::Value &&
                       (request.show == PlaneShow::Relief || request.colours == ColourRange::Fixed);
        fittedSlope = request.show == PlaneShow::Slope && !decidedSteps;
        exact = request.show == PlaneShow::Value &&
                (differenceAsked || request.colours == ColourRange::Fitted);
        // The same call with the same arguments as in SetColourRanges, so the ends used to decide
        // the steps equal those reported with the picture.
        if (decidedSteps && request.show == PlaneShow::Slope)
            stepHigh = FixedSlopeTop(request.function, request.versions, request.difference,
                                     SamplesOf(request.plane, request.point, request.view));
        const int stride = std::max(1, request.stride);
        columns = StridedCount(request.view.width, stride);
        rows = StridedCount(request.view.height, stride);
        // Computed column c stands for column c * stride of the view, so a coarse pass samples a
        // subset of the full pass's columns.
        for (int c = 0; c < columns; ++c)
            horizontal.push_back(request.view.Horizontal(static_cast<double>(c) * stride));
        const std::size_t pictures = request.difference ? 1 : request.versions.size();
        if (exact) values.resize(pictures * static_cast<std::size_t>(rows) * columns);
        if (fittedSlope) intervals.resize(pictures * static_cast<std::size_t>(rows) * columns);
        // One item per row of each picture: two pictures of 40 rows give items 0 to 79, and item
        // 57 is row 17 of picture 1. The same index addresses ranges, faults, counts and, times
        // the columns, the sample buffers.
        items.resize(pictures * static_cast<std::size_t>(rows));
        std::iota(items.begin(), items.end(), 0);
        for (std::size_t p = 0; p < pictures; ++p) {
            images.emplace_back(columns, rows, QImage::Format_RGB32);
            bits.push_back(columns > 0 && rows > 0 ? images.back().bits() : nullptr);
        }
        rowRanges.resize(items.size());
        rowFaults.resize(items.size());
        rowCounts.resize(items.size());
    }

    // Writes only to the slots of its own item, so rows need no lock between them. An exception is
    // kept as text in rowFaults rather than leaving the worker, and Result reports it.
    void ComputeRow(int item) {
        // Relaxed order is enough because the flag only saves work and no other data is read on
        // the strength of it. An item exists only when rows is above 0, so the division below is
        // sound.
        if (cancelled.load(std::memory_order_relaxed) || columns == 0) return;
        const std::size_t picture = static_cast<std::size_t>(item / rows);
        const int row = item % rows;
        const PlaneAxes axes = AxesOf(request.plane);
        const Line line = LineOf(row);
        // The row offset is in bytes, since a scan line's length is given in bytes; the cast to
        // pixels comes after it.
        auto* pixels = reinterpret_cast<QRgb*>(bits[picture] + static_cast<qsizetype>(row) *
                                                                   images[picture].bytesPerLine());
        if (decidedSteps) {
            std::vector<std::uint16_t> steps(horizontal.size());
            try {
                rowRanges[item] =
                    DecidedGradientPlaneRow(request.function, PictureVersions(picture), axes, line,
                                            horizontal, request.show, request.light, stepLow,
                                            stepHigh, steps)
                        .extremes;
            } catch (const std::exception& fault) {
                rowFaults[item] = FaultText(fault).toStdString();
                return;
            }
            Paint(steps, pixels, rowCounts[item]);
            return;
        }
        // Nothing is painted here, because the colour ends depend on the rows of all pictures;
        // ColourBounded does it from the stored intervals.
        if (fittedSlope) {
            const std::span<ShownInterval> within(
                intervals.data() + static_cast<std::size_t>(item) * columns,
                static_cast<std::size_t>(columns));
            try {
                rowRanges[item] =
                    BoundedGradientPlaneRow(request.function, PictureVersions(picture), axes, line,
                                            horizontal, request.show, request.light, within)
                        .extremes;
            } catch (const std::exception& fault) {
                rowFaults[item] = FaultText(fault).toStdString();
            }
            return;
        }
        if (exact) {
            const std::span<double> out(values.data() + static_cast<std::size_t>(item) * columns,
                                        static_cast<std::size_t>(columns));
            try {
                // A difference has only picture 0, so this evaluates versions[0], and versions[1]
                // is subtracted in place below.
                NoiseBulk::ExactRow(request.function, request.versions[picture], line, horizontal,
                                    out);
                if (request.difference) {
                    std::vector<double> other(horizontal.size());
                    NoiseBulk::ExactRow(request.function, request.versions[1], line, horizontal,
                                        other);
                    for (std::size_t c = 0; c < other.size(); ++c) out[c] -= other[c];
                }
            } catch (const std::exception& fault) {
                rowFaults[item] = FaultText(fault).toStdString();
                return;
            }
            // Taken after the subtraction, so the range of a difference is that of the differences
            // themselves.
            rowRanges[item] = ExtremesOf(out);
            return;
        }
        // Values in fixed colours: the bins are final at once, so the row is painted here and its
        // samples are not kept.
        std::vector<std::uint16_t> bins(horizontal.size());
        try {
            rowRanges[item] = PlaneRow(request.function, request.versions[picture], line,
                                       horizontal, ColourBoundaries(), bins);
        } catch (const std::exception& fault) {
            rowFaults[item] = FaultText(fault).toStdString();
            return;
        }
        Paint(bins, pixels, rowCounts[item]);
    }

    // The line of a computed row.
    Line LineOf(int row) const {
        // The horizontal coordinate is passed as 0 because the position along the line comes from
        // `horizontal`; only the vertical one changes from row to row.
        const int stride = std::max(1, request.stride);
        const Point through =
            PointInPlane(request.plane, request.point, 0.0,
                         request.view.Vertical(static_cast<double>(row) * stride));
        return Line{through.x, through.y, through.z, AxesOf(request.plane).horizontal};
    }

    // The version of a picture, or the two of a difference.
    std::span<const std::int32_t> PictureVersions(std::size_t picture) const {
        // A view into the job's request, valid only while the job lives. The constructor has made
        // sure that a difference has two versions.
        return std::span(request.versions).subspan(picture, request.difference ? 2 : 1);
    }

    // A row's pixels in the colours of their steps, each step counted.
    void Paint(std::span<const std::uint16_t> steps, QRgb* pixels,
               std::array<std::uint32_t, kColourCount>& counts) const {
        // Each step indexes counts directly, so it must be below kColourCount.
        counts.fill(0);
        for (int c = 0; c < columns; ++c) {
            pixels[c] = StepColour(steps[c], request);
            ++counts[steps[c]];
        }
    }

    // To be called once every row has finished, since it reads their slots without a lock.
    std::shared_ptr<PlaneResult> Result() const {
        auto result = std::make_shared<PlaneResult>();
        result->request = request;
        const QString instructionSet = QString::fromUtf8(
            NoiseBulk::InstructionSet().data(), qsizetype(NoiseBulk::InstructionSet().size()));
        result->method = request.show != PlaneShow::Value
                             ? instructionSet + QStringLiteral(" gradients")
                         : exact ? QStringLiteral("exact values")
                                 : instructionSet;
        // Scans in item order, so the fault reported does not depend on which thread failed first.
        // Returning here leaves the pictures empty.
        for (const std::string& fault : rowFaults)
            if (!fault.empty()) {
                result->fault = QString::fromStdString(fault);
                return result;
            }
        const int stride = std::max(1, request.stride);
        for (std::size_t p = 0; p < images.size(); ++p) {
            // The image copied in shares its pixels with the job's until scanLine detaches it, so
            // later painting goes to the picture's own copy.
            PlanePicture picture{
                request.difference ? 0 : request.versions[p], images[p], {}, 0.0, 1.0, {}};
            for (int row = 0; row < rows; ++row) {
                // Row 0 sets the range and later rows must beat it strictly, so ties go to the
                // earliest. Places are scaled to the full view: computed column 5 at stride 4 is
                // reported as column 20.
                const RowExtremes& e = rowRanges[p * rows + row];
                PictureRange& range = picture.range;
                if (row == 0 || e.low < range.low)
                    range.low = e.low, range.lowColumn = static_cast<int>(e.lowIndex) * stride,
                    range.lowRow = row * stride;
                if (row == 0 || e.high > range.high)
                    range.high = e.high, range.highColumn = static_cast<int>(e.highIndex) * stride,
                    range.highRow = row * stride;
            }
            result->pictures.push_back(std::move(picture));
        }
        // Has to come before the loop below, because Colour and ColourBounded read the colour ends
        // it stores.
        SetColourRanges(result->pictures, request);
        for (std::size_t p = 0; p < result->pictures.size(); ++p) {
            PlanePicture& picture = result->pictures[p];
            picture.binCounts.assign(kColourCount, 0);
            if (exact) {
                Colour(p, picture);
            } else if (fittedSlope) {
                ColourBounded(p, picture);
            } else {
                // These pixels were painted as the rows were computed, so only the counts remain
                // to be summed, from 32-bit rows into 64-bit totals.
                for (int row = 0; row < rows; ++row)
                    for (int bin = 0; bin < kColourCount; ++bin)
                        picture.binCounts[bin] += rowCounts[p * rows + row][bin];
            }
        }
        // Read last, so the time includes the colouring above.
        result->seconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
        return result;
    }

    // The pixels of a slope in fitted colours from its intervals: exact
    // gradients only where an interval straddles a step of the colour ends.
    void ColourBounded(std::size_t p, PlanePicture& picture) const {
        if (columns == 0) return;
        std::vector<std::uint16_t> steps(static_cast<std::size_t>(columns));
        for (int row = 0; row < rows; ++row) {
            // The index ComputeRow stored this row's intervals under.
            const std::size_t item = p * static_cast<std::size_t>(rows) + row;
            StepsOfBoundedRow(request.function, PictureVersions(p), AxesOf(request.plane),
                              LineOf(row), horizontal, request.show, request.light,
                              std::span(intervals).subspan(item * columns, columns),
                              picture.colourLow, picture.colourHigh, steps);
            auto* pixels = reinterpret_cast<QRgb*>(picture.image.scanLine(row));
            for (int c = 0; c < columns; ++c) {
                pixels[c] = StepColour(steps[c], request);
                ++picture.binCounts[steps[c]];
            }
        }
    }

    void Colour(std::size_t p, PlanePicture& picture) const {
        if (columns == 0) return;
        for (int row = 0; row < rows; ++row) {
            auto* pixels = reinterpret_cast<QRgb*>(picture.image.scanLine(row));
            const double* value =
                values.data() + (p * static_cast<std::size_t>(rows) + row) * columns;
            for (int c = 0; c < columns; ++c) {
                // Counts the bin between the same two ends the pixel is coloured with, so the
                // counts describe the picture as shown.
                const int bin = SpanBin(value[c], picture.colourLow, picture.colourHigh);
                pixels[c] = ShownColour(value[c], picture.colourLow, picture.colourHigh, request);
                ++picture.binCounts[bin];
            }
        }
    }
};

// Uses the same row code as the pool, in item order; `threads` keeps its default of 1.
std::shared_ptr<const PlaneResult> ComputePlane(const PlaneRequest& request) {
    PlaneComputation::Job job(request);
    for (const int item : job.items) job.ComputeRow(item);
    return job.Result();
}

PlaneComputation::PlaneComputation(QThreadPool* pool, QObject* parent)
    : QObject(parent), pool_(pool) {
    // Registered so that the result type of Finished can also travel through queued connections.
    qRegisterMetaType<std::shared_ptr<const PlaneResult>>();
}

// Cancelling does not interrupt a row already being computed, so the destructor waits for those to
// end.
PlaneComputation::~PlaneComputation() {
    Cancel();
    for (QFutureWatcher<void>* watcher : running_) watcher->waitForFinished();
}

void PlaneComputation::Start(const PlaneRequest& request, bool thenFull) {
    Cancel();
    Launch(request, thenFull);
}

// The flag makes rows that have yet to begin return at once, and cancelling the watchers stops
// further items being handed out. The watchers stay in running_ until their finished signal
// arrives, so Busy can be false while old rows are still ending.
void PlaneComputation::Cancel() {
    if (current_) current_->cancelled = true;
    for (QFutureWatcher<void>* watcher : running_) watcher->cancel();
    current_.reset();
}

bool PlaneComputation::Busy() const {
    return current_ != nullptr;
}

void PlaneComputation::WaitUntilIdle() {
    // Waiting alone does not deliver the finished signals; processEvents does, and their handler
    // removes the watcher and may launch the full pass. Hence the loop tests both conditions
    // again.
    while (Busy() || !running_.empty()) {
        for (QFutureWatcher<void>* watcher : running_) watcher->waitForFinished();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void PlaneComputation::Launch(const PlaneRequest& request, bool thenFull) {
    auto job = std::make_shared<Job>(request);
    job->thenFull = thenFull;
    ++started_;
    current_ = job;
    auto* watcher = new QFutureWatcher<void>(this);
    // Connected before setFuture so that even a job that ends immediately is noticed. The handler
    // holds the job, keeping it alive for OnJobDone after a newer request has replaced current_.
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, job] {
        running_.erase(std::remove(running_.begin(), running_.end(), watcher), running_.end());
        watcher->deleteLater();
        OnJobDone(job);
    });
    // The row function shares ownership of the job, since the map walks the job's own items and
    // the rows write into its buffers.
    QFuture<void> future =
        QtConcurrent::map(pool_, job->items, [job](const int& item) { job->ComputeRow(item); });
    running_.push_back(watcher);
    watcher->setFuture(future);
}

void PlaneComputation::OnJobDone(const std::shared_ptr<Job>& job) {
    // The finished signal of a superseded job can still arrive after Cancel or a newer Start; this
    // is where its result is discarded.
    if (job != current_ || job->cancelled) return;
    // Cleared first, because Launch below may put the full pass in its place.
    current_.reset();
    const std::shared_ptr<PlaneResult> result = job->Result();
    result->threads = pool_->maxThreadCount();
    // The full pass is launched before the coarse result is emitted, so a receiver sees Busy as
    // true and may itself call Start or Cancel to supersede it. A coarse pass that failed is not
    // repeated at full resolution.
    if (job->thenFull && job->request.stride > 1 && result->fault.isEmpty()) {
        PlaneRequest full = job->request;
        full.stride = 1;
        Launch(full, false);
    }
    emit Finished(result);
}

}  // namespace Study
