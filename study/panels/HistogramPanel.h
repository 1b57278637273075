#pragma once

// The histogram of the samples the plane shows, as densities (share per unit
// of value): one outline per picture (the versions, or their difference),
// each over the whole-space histogram of the same function drawn filled
// behind it, so that a user sees whether the view is typical; below, each
// one's count, mean, standard deviation and 1, 50 and 99 % quantiles, stated
// as over the samples shown. Draws what it is given; the plane's computation
// counts the samples.

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace Study {

struct HistogramSeries {
    QString label;  // e.g. "2002"
    QColor colour;
    // The samples shown, counted in equal bins over [low, high].
    std::vector<std::uint64_t> counts;
    double low = 0, high = 1;
    // The whole space's shares in equal bins over [wholeLow, wholeHigh];
    // empty when unknown.
    std::vector<double> wholeSpace;
    double wholeLow = 0, wholeHigh = 1;
};

class HistogramPanel : public QWidget {
  public:
    explicit HistogramPanel(QWidget* parent = nullptr);

    // Drawn as densities (share per unit of value) over the span of the
    // shown samples' bins, so that bins of different widths compare.
    void SetHistograms(std::vector<HistogramSeries> series);
    // Nothing to show, and why (in the summary's place).
    void Clear(const QString& why);

    // The summary under the plot, one line per series.
    const std::vector<QString>& SummaryLines() const { return summary_; }

    QSize sizeHint() const override { return {420, 260}; }
    QSize minimumSizeHint() const override { return {240, 180}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The height the summary takes at the panel's width.
    int SummaryHeight() const;
    // The least height that holds the plot and the whole summary, so that
    // the panel scrolls rather than cut it.
    void FitHeight();

    std::vector<HistogramSeries> series_;
    double low_ = 0, high_ = 1;  // the value axis
    std::vector<QString> summary_;
};

}  // namespace Study
