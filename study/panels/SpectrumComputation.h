#pragma once

// Computes the power spectra of a plane off the UI thread, on the
// application's thread pool: one period of the function from the view's
// corner when the view spans one (no window), else the view itself with the
// Hann window. A newer request cancels the one under way, whose result is
// never reported.

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "NoiseFunction.h"
#include "PlaneView.h"
#include "PowerSpectrum.h"
#include "SpectrumPlan.h"

class QThreadPool;

namespace Study {

struct SpectrumRequest {
    Function function = Function::Noise;
    std::vector<std::int32_t> versions;  // one spectrum each, in this order
    Plane plane = Plane::XY;
    Point point{};  // the plane goes through it
    PlaneView view;
    int size = 512;  // samples along each axis (even)
};

struct SpectrumResult {
    SpectrumRequest request;
    Spectrum::SpectrumPlan plan;
    std::vector<Spectrum::PowerSpectrum> spectra;  // empty when an evaluation failed
    QString fault;
};

// Runs a request on the calling thread with `threads` threads; nothing when
// `cancel` is set before it is done.
std::shared_ptr<const SpectrumResult> ComputeSpectra(const SpectrumRequest& request, int threads,
                                                     const std::atomic<bool>* cancel = nullptr);

class SpectrumComputation : public QObject {
    Q_OBJECT

  public:
    explicit SpectrumComputation(QThreadPool* pool, QObject* parent = nullptr);
    ~SpectrumComputation() override;

    void Start(const SpectrumRequest& request);
    void Cancel();
    bool Busy() const { return busy_ > 0; }

  signals:
    // On the UI thread, for the latest request only.
    void Finished(std::shared_ptr<const SpectrumResult> result);

  private:
    QThreadPool* pool_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    int busy_ = 0;
};

}  // namespace Study
