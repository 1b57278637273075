/*
 * Turns each series into a summary line and a stepped density outline and paints both.
 * SetHistograms and Clear replace the stored series and lines, then refit the least height and ask
 * for a repaint; paintEvent works the densities out again from the stored series each time. The
 * height of the wrapped summary depends on the panel's width, so resizeEvent refits too, and
 * paintEvent gives the plot what SummaryHeight leaves over.
 */
#include "HistogramPanel.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "BinnedSummary.h"
#include "PlotAxes.h"

namespace Study {

namespace {

constexpr int kMargin = 6;
constexpr int kAxisLabelWidth = 44;
constexpr int kSummaryLines = 3;  // the space kept under the plot at the least
// The plot's least height; below it the panel scrolls.
constexpr int kLeastPlotHeight = 100;

// In the window's locale, as every number it shows.
QString Figure(double value) {
    return QLocale().toString(value, 'f', 4);
}

QString SummaryOf(const HistogramSeries& series) {
    const BinnedSummary s = Summarize(series.counts, series.low, series.high);
    if (s.count == 0) return series.label + ": no samples shown";
    // Quantiles to the bin they lie in: three decimals say as much.
    const auto quantile = [](double value) { return QLocale().toString(value, 'f', 3); };
    // The last figure is half a bin: 256 bins over [0, 1] would show ± 0.0020.
    return QStringLiteral(
               "%1, over the %2 samples shown: mean %3, sd %4; 1 % %5, 50 % %6, "
               "99 % %7 (± %8)")
        .arg(series.label)
        .arg(QLocale().toString(s.count))
        .arg(Figure(s.mean), Figure(s.standardDeviation), quantile(s.percent1),
             quantile(s.percent50), quantile(s.percent99), Figure(s.binWidth / 2));
}

}  // namespace

HistogramPanel::HistogramPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void HistogramPanel::SetHistograms(std::vector<HistogramSeries> series) {
    series_ = std::move(series);
    summary_.clear();
    // The ends start crossed, far outside the values expected, so that the first series sets both.
    // With no series they stay meaningless, and paintEvent returns before it uses them.
    low_ = 1e300, high_ = -1e300;
    for (const HistogramSeries& s : series_) {
        summary_.push_back(SummaryOf(s));
        low_ = std::min(low_, s.low);
        high_ = std::max(high_, s.high);
        // The whole space's fill in sight too, where the shown bins span less.
        if (!s.wholeSpace.empty()) {
            low_ = std::min(low_, s.wholeLow);
            high_ = std::max(high_, s.wholeHigh);
        }
    }
    // An axis of no width would make paintEvent divide by zero: if both ends are 0.4, the axis
    // becomes [-0.1, 0.9].
    if (!(high_ > low_)) low_ -= 0.5, high_ = low_ + 1;
    FitHeight();
    update();
}

// With no series left, paintEvent draws the reason and stops before the plot.
void HistogramPanel::Clear(const QString& why) {
    series_.clear();
    summary_ = {why};
    FitHeight();
    update();
}

int HistogramPanel::SummaryHeight() const {
    // Each line wrapped at the panel's width, never cut.
    int height = 0;
    // The height of 1 << 20 is in effect unlimited, so only the width makes a line wrap; it is
    // kept at 1 or more for a panel narrower than its margins. paintEvent must wrap with the same
    // width and flag, or the space kept would not match the text drawn.
    for (const QString& line : summary_)
        height += fontMetrics()
                      .boundingRect(QRect(0, 0, std::max(1, width() - 2 * kMargin), 1 << 20),
                                    Qt::TextWordWrap, line)
                      .height();
    return std::max(height, kSummaryLines * fontMetrics().height());
}

void HistogramPanel::FitHeight() {
    // There is no painter outside paintEvent, so the axis height is put together here from the
    // tick, the gap and one line of text.
    const int axis = kTickLength + kLabelGap + fontMetrics().height();
    const int least = 2 * kMargin + kLeastPlotHeight + axis + SummaryHeight();
    // Set only on a change, because a new minimum can resize the panel, and resizeEvent calls back
    // here.
    if (minimumHeight() != least) setMinimumHeight(least);
}

void HistogramPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitHeight();
}

void HistogramPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const int axis = BottomAxisHeight(painter);
    const QRect plot(kMargin + kAxisLabelWidth, kMargin, width() - 2 * kMargin - kAxisLabelWidth,
                     height() - 2 * kMargin - axis - SummaryHeight());
    // The summary is drawn before the size check below, so that it appears even when the plot has
    // no room or Clear has removed the series.
    int lineTop = plot.bottom() + axis;
    for (const QString& summary : summary_) {
        const QRect room(kMargin, lineTop, width() - 2 * kMargin, height() - lineTop);
        const QRect used = painter.boundingRect(room, Qt::TextWordWrap, summary);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, summary);
        lineTop += used.height();
    }
    if (plot.width() < 20 || plot.height() < 20 || series_.empty()) return;

    // Densities: share per unit of value, shown samples and whole space on
    // one scale.
    const auto densities = [](const std::vector<double>& shares, double low, double high) {
        std::vector<double> d;
        const double width = (high - low) / std::max<std::size_t>(1, shares.size());
        // A share of 0.02 in a bin 0.01 wide and one of 0.04 in a bin 0.02 wide both give density
        // 2, hence the same height.
        for (const double share : shares) d.push_back(width > 0 ? share / width : 0.0);
        return d;
    };
    double top = 0;
    std::vector<std::vector<double>> shown, whole;
    for (const HistogramSeries& s : series_) {
        std::uint64_t n = 0;
        for (const std::uint64_t c : s.counts) n += c;
        std::vector<double> shares;
        // A series without samples gets zero shares instead of a division by zero.
        for (const std::uint64_t c : s.counts) shares.push_back(n ? double(c) / n : 0.0);
        shown.push_back(densities(shares, s.low, s.high));
        whole.push_back(densities(s.wholeSpace, s.wholeLow, s.wholeHigh));
        for (const double v : shown.back()) top = std::max(top, v);
        for (const double v : whole.back()) top = std::max(top, v);
    }
    // With every density zero, some positive top is still needed as the divisor in y; the outlines
    // then lie on the baseline.
    if (top <= 0) top = 1;
    const auto x = [&](double value) {
        return plot.left() + (value - low_) / (high_ - low_) * plot.width();
    };
    const auto y = [&](double density) { return plot.bottom() - density / top * plot.height(); };
    const auto steps = [&](const std::vector<double>& d, double low, double high) {
        // The path starts and ends on the baseline, so that filling it covers the area under the
        // steps. Densities 1 and 3 over [0, 1] run (0, 0), (0, 1), (0.5, 1), (0.5, 3), (1, 3), (1,
        // 0).
        QPainterPath path(QPointF(x(low), y(0)));
        const double width = (high - low) / std::max<std::size_t>(1, d.size());
        for (std::size_t bin = 0; bin < d.size(); ++bin) {
            path.lineTo(x(low + bin * width), y(d[bin]));
            path.lineTo(x(low + (bin + 1) * width), y(d[bin]));
        }
        path.lineTo(x(high), y(0));
        return path;
    };

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.save();
    // The clip keeps pen strokes inside the plot; restore() lifts it before the axis labels are
    // drawn outside.
    painter.setClipRect(plot);
    // The fills are all painted before the first outline, so that no series' fill tints another's
    // outline.
    for (std::size_t i = 0; i < series_.size(); ++i) {
        if (whole[i].empty()) continue;
        QColor fill = series_[i].colour;
        fill.setAlpha(50);
        painter.fillPath(steps(whole[i], series_[i].wholeLow, series_[i].wholeHigh), fill);
    }
    for (std::size_t i = 0; i < series_.size(); ++i) {
        painter.setPen(QPen(series_[i].colour, 1.5));
        painter.drawPath(steps(shown[i], series_[i].low, series_[i].high));
    }
    painter.restore();

    // Axes: values below, density (share per unit of value) at the left.
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(plot);
    DrawBottomAxis(painter, plot, {low_, high_});
    DrawLeftAxis(painter, plot, {0, top});
    painter.drawText(QRect(plot.left() + 4, plot.top() + 2, plot.width() / 2, line),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("share per unit of value"));
    // Legend at the top right: outline for the samples shown, fill for all space.
    int ly = plot.top() + 4;
    for (const HistogramSeries& s : series_) {
        const QString text = s.label + (s.wholeSpace.empty() ? "" : " (filled: all space)");
        // Measured so that each entry can end 6 pixels from the plot's right edge.
        const int w = metrics.horizontalAdvance(text);
        painter.setPen(s.colour);
        painter.drawText(QRect(plot.right() - w - 6, ly, w, line), Qt::AlignRight, text);
        ly += line;
    }
}

}  // namespace Study
