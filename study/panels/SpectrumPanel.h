#pragma once

// The power spectra of the plane: for each version side by side the 2-D
// spectrum on a log scale (zero frequency in the middle, axes in cycles per
// unit, one colour bar for all), zoomed to the band that holds 99.9 % of the
// power unless "All frequencies" is ticked, and below them the radial
// averages as log-log curves on one plot with a legend. Draws what it is
// given; SpectrumComputation computes it.

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "SpectrumComputation.h"

class QCheckBox;

namespace Study {

class SpectrumPanel : public QWidget {
  public:
    explicit SpectrumPanel(QWidget* parent = nullptr);

    void SetResult(std::shared_ptr<const SpectrumResult> result);
    // Nothing to show, and why.
    void Clear(const QString& why);

    // What the panel states under its title: the region, the window, or why
    // there is nothing.
    const QString& Note() const { return note_; }
    // The log10 range of power the colour bar spans.
    double LogLow() const { return logLow_; }
    double LogHigh() const { return logHigh_; }
    // The frequency, in cycles per unit, at either end of the 2-D spectra's
    // axes: the round end of the band holding most of the power, or the
    // sampling limit with "All frequencies".
    double ShownFrequency() const;
    // What stands under the 2-D spectra: the band's share of the power, or
    // the sampling limit.
    QString AxisLabel() const;
    QCheckBox& AllFrequenciesBox() { return *allFrequencies_; }

    QSize sizeHint() const override { return {560, 420}; }
    QSize minimumSizeHint() const override { return {300, 260}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int NoteHeight() const;
    void PlaceAllFrequenciesBox();
    std::shared_ptr<const SpectrumResult> result_;
    std::vector<QImage> images_;
    double logLow_ = 0, logHigh_ = 0;
    // The band's round end, and the sampling limit.
    double bandFrequency_ = 0, nyquist_ = 0;
    QString note_;
    QCheckBox* allFrequencies_;
};

}  // namespace Study
