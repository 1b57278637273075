/*
 * Draws tick marks and labels outside the bottom, left or right edge of a plot's area. Each axis
 * asks FittingTicks for round values whose labels fit the edge's length, then places each one
 * through Along. They draw with the pen and font the painter already has.
 */
#include "PlotAxes.h"

#include <QFontMetricsF>
#include <QPainter>

#include "RoundTicks.h"

namespace Study {

namespace {

constexpr double kMinGap = 8;  // between two labels along an axis

// The pixel position of a value, measured from the edge where `from` lies; a span may descend.
// From 10 to 0 over a width of 200, the value 2.5 gives s = 0.75 and lies 150 pixels from the
// left. Vertical positions count up from the bottom because y grows downwards. Equal ends would
// divide by zero, but FittingTicks returns no ticks for them.
double Along(const QRectF& area, AxisSpan span, double value, bool vertical) {
    const double s = (value - span.from) / (span.to - span.from);
    return vertical ? area.bottom() - s * area.height() : area.left() + s * area.width();
}

}  // namespace

int BottomAxisHeight(const QPainter& painter) {
    return kTickLength + kLabelGap + static_cast<int>(std::ceil(painter.fontMetrics().height()));
}

void DrawBottomAxis(QPainter& painter, const QRectF& area, AxisSpan span) {
    const QFontMetricsF metrics(painter.font());
    // FittingTicks returns nothing unless low < high, so the ends are sorted for it, while Along
    // keeps the span's own direction.
    const double low = std::min(span.from, span.to), high = std::max(span.from, span.to);
    const auto ticks = FittingTicks(
        low, high, area.width(),
        [&](const QString& text) { return metrics.horizontalAdvance(text); }, kMinGap);
    for (const Tick& tick : ticks) {
        const double x = Along(area, span, tick.value, false);
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + kTickLength));
        const double width = metrics.horizontalAdvance(tick.text);
        painter.drawText(
            QRectF(x - width / 2, area.bottom() + kTickLength + kLabelGap, width, metrics.height()),
            Qt::AlignCenter, tick.text);
    }
}

void DrawLeftAxis(QPainter& painter, const QRectF& area, AxisSpan span, bool along) {
    const QFontMetricsF metrics(painter.font());
    const double low = std::min(span.from, span.to), high = std::max(span.from, span.to);
    // The room a label takes up the axis: its width once turned, its height when written across.
    const auto extent = [&](const QString& text) {
        return along ? metrics.horizontalAdvance(text) : metrics.height();
    };
    const double gap = along ? kMinGap : metrics.height();
    for (const Tick& tick : FittingTicks(low, high, area.height(), extent, gap)) {
        const double y = Along(area, span, tick.value, true);
        painter.drawLine(QPointF(area.left() - kTickLength, y), QPointF(area.left(), y));
        const double width = metrics.horizontalAdvance(tick.text);
        const double right = area.left() - kTickLength - kLabelGap;
        if (along) {
            // Clear of the bottom axis's labels, which may reach left of the
            // corner.
            if (y + width / 2 > area.bottom() + kTickLength) continue;
            painter.save();
            // After the turn the text's x runs up the screen and its y to the right. The label's
            // box ends one descent beyond the baseline, so moving the origin left by the descent
            // puts its edge exactly at `right`.
            painter.translate(right - metrics.descent(), y);
            painter.rotate(-90);
            painter.drawText(QRectF(-width / 2, -metrics.ascent(), width, metrics.height()),
                             Qt::AlignCenter, tick.text);
            painter.restore();
        } else {
            painter.drawText(
                QRectF(right - width, y - metrics.height() / 2, width, metrics.height()),
                Qt::AlignRight | Qt::AlignVCenter, tick.text);
        }
    }
}

void DrawRightAxis(QPainter& painter, const QRectF& area, AxisSpan span) {
    const QFontMetricsF metrics(painter.font());
    const double low = std::min(span.from, span.to), high = std::max(span.from, span.to);
    // Labels are written across, so each takes one text height whatever it says. With the equal
    // gap, neighbouring ticks stand at least two heights apart: 30 pixels for a height of 15.
    for (const Tick& tick : FittingTicks(
             low, high, area.height(), [&](const QString&) { return metrics.height(); },
             metrics.height())) {
        const double y = Along(area, span, tick.value, true);
        painter.drawLine(QPointF(area.right(), y), QPointF(area.right() + kTickLength, y));
        painter.drawText(QRectF(area.right() + kTickLength + kLabelGap, y - metrics.height() / 2,
                                metrics.horizontalAdvance(tick.text) + 1, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, tick.text);
    }
}

}  // namespace Study
