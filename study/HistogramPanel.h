#pragma once

// The histogram of the samples the plane shows: one outline per picture (the
// versions, or their difference), each over the whole-space histogram of the
// same function drawn filled behind it, so that a user sees whether the view
// is typical; below, each one's count, mean, standard deviation and 1, 50 and
// 99 % quantiles, stated as over the samples shown. Draws what it is given;
// the plane's computation counts the samples.

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace Study {

struct HistogramSeries {
    QString label;  // e.g. "2002"
    QColor colour;
    std::vector<std::uint64_t> counts;  // equal bins over the panel's range
    std::vector<double> wholeSpace;     // shares in the same bins; empty when unknown
};

class HistogramPanel : public QWidget {
  public:
    explicit HistogramPanel(QWidget* parent = nullptr);

    void SetHistograms(std::vector<HistogramSeries> series, double low, double high);
    // Nothing to show, and why (in the summary's place).
    void Clear(const QString& why);

    // The summary under the plot, one line per series.
    const std::vector<QString>& SummaryLines() const { return summary_; }

    QSize sizeHint() const override { return {420, 260}; }
    QSize minimumSizeHint() const override { return {240, 180}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<HistogramSeries> series_;
    double low_ = 0, high_ = 1;
    std::vector<QString> summary_;
};

}  // namespace Study
