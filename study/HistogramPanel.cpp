/*
 * Keeps a set of binned series with their common value range and paints them as step curves with
 * axes, a legend and summary lines. Setting or clearing the series rebuilds the summary texts at
 * once and schedules a repaint; painting then only reads this state. Counts are turned into shares
 * during the paint, so that series with different numbers of samples can be compared on one
 * vertical scale.
 */
#include "HistogramPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "AxisTicks.h"
#include "BinnedSummary.h"

namespace Study {

namespace {

constexpr int kMargin = 6;
constexpr int kAxisLabelWidth = 44;
constexpr int kSummaryLines = 3;  // the space kept under the plot, however many series

QString Figure(double value) {
    return QString::number(value, 'f', 4);
}

QString SummaryOf(const HistogramSeries& series, double low, double high) {
    const BinnedSummary s = Summarize(series.counts, low, high);
    // Mean and quantiles need at least one sample, so an empty series gets this short line
    // instead.
    if (s.count == 0) return series.label + ": no samples shown";
    return QStringLiteral(
               "%1: over the %2 samples shown, mean %3, sd %4; 1 %: %5, 50 %: %6, "
               "99 %: %7 (to half a bin, %8)")
        .arg(series.label)
        .arg(s.count)
        .arg(Figure(s.mean), Figure(s.standardDeviation), Figure(s.percent1), Figure(s.percent50),
             Figure(s.percent99), Figure(s.binWidth / 2));
}

}  // namespace

HistogramPanel::HistogramPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// `high` must lie above `low`, since painting divides by their difference. The summaries keep the
// order of the series.
void HistogramPanel::SetHistograms(std::vector<HistogramSeries> series, double low, double high) {
    series_ = std::move(series);
    low_ = low;
    high_ = high;
    summary_.clear();
    for (const HistogramSeries& s : series_) summary_.push_back(SummaryOf(s, low, high));
    update();
}

void HistogramPanel::Clear(const QString& why) {
    series_.clear();
    // The reason takes the place of the summary lines; with no series left, the paint stops after
    // writing it.
    summary_ = {why};
    update();
}

void HistogramPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    // One text line more than the summary needs is kept free below the plot, for the tick labels.
    // At 420 by 260 pixels with 16-pixel lines the plot is 420 - 12 - 44 = 364 wide and 260 - 12 -
    // 64 = 184 high.
    const QRect plot(kMargin + kAxisLabelWidth, kMargin, width() - 2 * kMargin - kAxisLabelWidth,
                     height() - 2 * kMargin - (kSummaryLines + 1) * line);
    // Drawn before the early return below, so that the reason given to Clear shows although there
    // is nothing to plot. Lines beyond kSummaryLines are left out, and long ones are elided to the
    // panel's width.
    for (std::size_t i = 0; i < summary_.size() && i < std::size_t(kSummaryLines); ++i)
        painter.drawText(
            QRect(kMargin, plot.bottom() + line + int(i) * line, width() - 2 * kMargin, line),
            Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(summary_[i], Qt::ElideRight, width() - 2 * kMargin));
    if (plot.width() < 20 || plot.height() < 20 || series_.empty()) return;

    // Shares per bin: the shown samples' and the whole space's on one scale.
    double top = 0;
    // Runs parallel to series_: the outlines below look up their shares by the same index.
    std::vector<std::vector<double>> shown;
    for (const HistogramSeries& s : series_) {
        std::uint64_t n = 0;
        for (const std::uint64_t c : s.counts) n += c;
        std::vector<double> shares;
        // Without samples each share is 0 rather than 0 / 0, and the outline lies flat on the
        // axis.
        for (const std::uint64_t c : s.counts) shares.push_back(n ? double(c) / n : 0.0);
        for (const double v : shares) top = std::max(top, v);
        for (const double v : s.wholeSpace) top = std::max(top, v);
        shown.push_back(std::move(shares));
    }
    // When no share is above zero, any positive scale will do; it keeps y() from dividing by zero.
    if (top <= 0) top = 1;
    const auto x = [&](double value) {
        return plot.left() + (value - low_) / (high_ - low_) * plot.width();
    };
    const auto y = [&](double share) { return plot.bottom() - share / top * plot.height(); };
    // Traces a staircase that starts and ends on the base line, so that the same path serves as an
    // outline and as a closed fill. The bin width follows from the number of shares: four bins
    // over [0, 1] are 0.25 wide, and bin 1 runs level from 0.25 to 0.5.
    const auto steps = [&](const std::vector<double>& shares) {
        QPainterPath path(QPointF(x(low_), y(0)));
        const double width = (high_ - low_) / shares.size();
        for (std::size_t bin = 0; bin < shares.size(); ++bin) {
            path.lineTo(x(low_ + bin * width), y(shares[bin]));
            path.lineTo(x(low_ + (bin + 1) * width), y(shares[bin]));
        }
        path.lineTo(x(high_), y(0));
        return path;
    };

    painter.setRenderHint(QPainter::Antialiasing, false);
    // The fills of all series come before the first outline, so that no fill tints an outline; the
    // low alpha lets overlapping fills show through each other.
    for (const HistogramSeries& s : series_) {
        if (s.wholeSpace.empty()) continue;
        QColor fill = s.colour;
        fill.setAlpha(50);
        painter.fillPath(steps(s.wholeSpace), fill);
    }
    for (std::size_t i = 0; i < series_.size(); ++i) {
        painter.setPen(QPen(series_[i].colour, 1.5));
        painter.drawPath(steps(shown[i]));
    }

    // Axes: values below, shares per bin (in %) at the left.
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(plot);
    for (const double tick : RoundTicks(low_, high_, std::max(2, plot.width() / 70))) {
        const int tx = int(std::lround(x(tick)));
        painter.drawLine(tx, plot.bottom(), tx, plot.bottom() + 3);
        painter.drawText(QRect(tx - 30, plot.bottom() + 3, 60, line), Qt::AlignCenter,
                         TickLabel(tick));
    }
    // The ticks are chosen in per cent, while y() takes a share: the tick at 2 is drawn at
    // y(0.02).
    for (const double tick : RoundTicks(0, top * 100, std::max(2, plot.height() / 30))) {
        const int ty = int(std::lround(y(tick / 100)));
        painter.drawLine(plot.left() - 3, ty, plot.left(), ty);
        painter.drawText(QRect(kMargin, ty - line / 2, kAxisLabelWidth - 5, line),
                         Qt::AlignRight | Qt::AlignVCenter, TickLabel(tick) + " %");
    }
    // Legend at the top right: outline for the samples shown, fill for all space.
    int ly = plot.top() + 4;
    for (const HistogramSeries& s : series_) {
        const QString text = s.label + (s.wholeSpace.empty() ? "" : " (filled: all space)");
        const int w = metrics.horizontalAdvance(text);
        painter.setPen(s.colour);
        painter.drawText(QRect(plot.right() - w - 6, ly, w, line), Qt::AlignRight, text);
        ly += line;
    }
}

}  // namespace Study
