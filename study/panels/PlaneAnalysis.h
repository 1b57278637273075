#pragma once

// The distribution and the spectrum of what the plane shows, as two panels
// that follow the plane's computation: the histogram of every finished
// picture (counted as its pixels were coloured, so it costs no pass of its
// own) over the whole-space histogram of the same function, and, while the
// spectrum panel is visible, the power spectra of both versions for the view
// of the last full picture, computed off the UI thread.

#include <QObject>
#include <memory>
#include <optional>

#include "PlaneComputation.h"
#include "SpectrumComputation.h"

class QThreadPool;

namespace Study {

class HistogramPanel;
class SpectrumPanel;

class PlaneAnalysis : public QObject {
  public:
    PlaneAnalysis(QThreadPool* pool, PlaneComputation& plane, QObject* parent = nullptr);

    // The panels, for the window to place; it takes them over.
    HistogramPanel* Histogram() const { return histogram_; }
    SpectrumPanel* Spectrum() const { return spectrum_; }
    SpectrumComputation& Spectra() { return spectra_; }

    // Samples along each axis of a spectrum.
    static constexpr int kSpectrumSize = 512;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnPlane(const std::shared_ptr<const PlaneResult>& result);
    void StartSpectrum();

    HistogramPanel* histogram_;
    SpectrumPanel* spectrum_;
    SpectrumComputation spectra_;
    std::optional<SpectrumRequest> wanted_;  // for the view of the last full picture
    std::optional<SpectrumRequest> computed_;
};

}  // namespace Study
