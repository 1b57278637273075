#pragma once

// Computes pictures of a plane off the UI thread, on the application's thread
// pool, coarse first and then at full resolution. A newer request supersedes
// the one under way: its rows are abandoned and its result is never reported.
// Each row is computed alone and lands in its own place, so the pictures and
// their ranges are the same however the rows are shared among the threads.

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "NoiseFunction.h"
#include "PlaneView.h"

class QThreadPool;

namespace Study {

struct PlaneRequest {
    Function function = Function::Noise;
    std::vector<std::int32_t> versions;  // one picture each, in this order
    Plane plane = Plane::XY;
    Point point{};  // the plane goes through it
    PlaneView view;
    int stride = 1;  // every stride-th sample of the view, across and down
};

// The lowest and highest sample of a picture, with their places as columns
// and rows of the full view; at equal values the first in reading order wins.
struct PictureRange {
    double low = 0.0;
    int lowColumn = 0, lowRow = 0;
    double high = 0.0;
    int highColumn = 0, highRow = 0;
};

struct PlanePicture {
    std::int32_t version = 0;
    // One pixel per computed sample, in the colour of its value.
    QImage image;
    PictureRange range;
    // How many of the computed samples fall in each colour bin (kColourCount
    // bins of equal width over [0, 1]), counted as the pixels are coloured.
    std::vector<std::uint64_t> binCounts;
};

struct PlaneResult {
    PlaneRequest request;
    std::vector<PlanePicture> pictures;  // empty when an evaluation failed
    QString fault;                       // the first failure in reading order
};

// The columns (or rows) a stride computes out of `count`.
int StridedCount(int count, int stride);

// Runs a request on the calling thread; what each job of the pool computes.
std::shared_ptr<const PlaneResult> ComputePlane(const PlaneRequest& request);

class PlaneComputation : public QObject {
    Q_OBJECT

  public:
    explicit PlaneComputation(QThreadPool* pool, QObject* parent = nullptr);
    ~PlaneComputation() override;

    // Starts a request at its own stride, superseding any under way; with
    // `thenFull`, a request at stride 1 follows once it is done.
    void Start(const PlaneRequest& request, bool thenFull);
    // Abandons whatever is under way.
    void Cancel();
    bool Busy() const;
    // Waits until nothing is under way, reporting results as they come (for
    // tests and benchmarks).
    void WaitUntilIdle();

  signals:
    // On the UI thread, for the latest request only.
    void Finished(std::shared_ptr<const PlaneResult> result);

  public:
    // One request in flight; ComputePlane runs one alone.
    struct Job;

  private:
    void Launch(const PlaneRequest& request, bool thenFull);
    void OnJobDone(const std::shared_ptr<Job>& job);

    QThreadPool* pool_;
    std::shared_ptr<Job> current_;
    std::vector<QFutureWatcher<void>*> running_;
};

}  // namespace Study
