#pragma once

// Computes pictures of a plane off the UI thread, on the application's thread
// pool, coarse first and then at full resolution. A newer request supersedes
// the one under way: its rows are abandoned and its result is never reported.
// Each row is computed alone and lands in its own place, so the pictures and
// their ranges are the same however the rows are shared among the threads.
// Slopes and reliefs whose colours are fixed before the range is known are
// decided on the fast gradient as the values' colours are on the fast
// values: every pixel and number is that of the exact gradient.

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "NoiseFunction.h"
#include "PlaneShow.h"
#include "PlaneView.h"

class QThreadPool;

namespace Study {

// How values map onto colours: the fixed range [0, 1] (for a difference,
// [-1, 1]; for a slope, 0 to FixedSlopeTop), or the lowest to highest of the
// samples of all pictures computed together (for a difference of values,
// symmetric about 0). A relief is grey from 0 (unlit) to 1 under either.
enum class ColourRange { Fixed, Fitted };

struct PlaneRequest {
    Function function = Function::Noise;
    std::vector<std::int32_t> versions;  // one picture each, in this order
    // One picture instead: versions[0] − versions[1] in a diverging map.
    bool difference = false;
    ColourRange colours = ColourRange::Fixed;
    // The value, the slope or the relief, the last lit by `light`.
    PlaneShow show = PlaneShow::Value;
    Light light;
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
    std::int32_t version = 0;  // 0 for a difference
    // One pixel per computed sample, in the colour of its value.
    QImage image;
    PictureRange range;
    // The values at the two ends of the colour map, the same for every
    // picture of a result.
    double colourLow = 0.0, colourHigh = 1.0;
    // How many of the computed samples fall in each of the kColourCount
    // colour bins, equal steps from colourLow to colourHigh, counted as the
    // pixels are coloured.
    std::vector<std::uint64_t> binCounts;
};

struct PlaneResult {
    PlaneRequest request;
    std::vector<PlanePicture> pictures;  // empty when an evaluation failed
    QString fault;                       // the first failure in reading order
    // How it was computed: the wall time from start to result, the threads of
    // the pool, and the instruction set of the fast pass ("exact values" when
    // every sample was evaluated exactly; followed by " gradients" for a
    // slope or a relief).
    double seconds = 0.0;
    int threads = 1;
    QString method;
};

// The colour ends of pictures shown together, from their extremes, under the
// request's colours: one range for all of them.
void SetColourRanges(std::vector<PlanePicture>& pictures, const PlaneRequest& request);

// The colour of a shown sample (a value, a difference, a slope or a relief's
// brightness) between the colour ends of its picture.
QRgb ShownColour(double sample, double low, double high, const PlaneRequest& request);

// The colour of a step of the map (0 to kColourCount - 1) a sample of the
// request's picture takes under colour ends fixed before its range: the
// value map's or, for a relief, its grey.
QRgb StepColour(int step, const PlaneRequest& request);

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
    // How many passes have been started so far (coarse and full alike).
    int Started() const { return started_; }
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
    int started_ = 0;
};

}  // namespace Study
