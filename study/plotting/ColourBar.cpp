/*
 * Draws a colour scale as a strip with a title above, value labels on the right and marks on the
 * left, and tells how wide a column it needs. Colours, axis and marks share the span from spec.low
 * to spec.high, with high at the top.
 */
#include "ColourBar.h"

#include <QImage>
#include <QPainter>

#include "ColourMap.h"
#include "PlotAxes.h"
#include "PlotMarks.h"

namespace Study {

namespace {

constexpr int kStripWidth = 16;

// The widest label the bar's axis writes: values in [-1, 1] at round steps.
const QString kWidestLabel = QStringLiteral("-0.0000");

}  // namespace

// The title starts at the strip's left edge, so only what exceeds the strip's width counts beside
// the labels: a title 40 wide asks for 24.
int ColourBarWidth(const QFontMetrics& metrics) {
    return kMarkReach + kStripWidth + kTickLength + kLabelGap +
           std::max(metrics.horizontalAdvance(kWidestLabel),
                    metrics.horizontalAdvance(QStringLiteral("fitted")) - kStripWidth);
}

void DrawColourBar(QPainter& painter, const QRectF& bar, const ColourBarSpec& spec) {
    // One pixel per colour, stretched over the bar when drawn.
    QImage strip(1, kColourCount, QImage::Format_RGB32);
    const double span = spec.high - spec.low;
    for (int i = 0; i < kColourCount; ++i) {
        // The middle of colour i's step, from the top.
        const double value = spec.high - (i + 0.5) / kColourCount * span;
        const int grey = SpanBin(value, spec.low, spec.high);
        strip.setPixel(0, i,
                       spec.grey ? qRgb(grey, grey, grey)
                                 : SpanColour(value, spec.low, spec.high, spec.diverging));
    }
    painter.drawImage(bar, strip);
    // Setting the pen by colour alone drops any width or dashes the caller left.
    painter.setPen(painter.pen().color());
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    painter.drawText(QRectF(bar.left(), bar.top() - painter.fontMetrics().height() - kMarkReach,
                            bar.width() + 60, painter.fontMetrics().height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     spec.grey     ? QStringLiteral("n·l")
                     : spec.fitted ? QStringLiteral("fitted")
                                   : QStringLiteral("fixed"));
    if (span > 0) DrawRightAxis(painter, bar, AxisSpan{spec.low, spec.high});
    // From 0 to 2, the value 0.5 stands a quarter of the height above the bottom. An empty span
    // would divide by zero, so its marks stand at mid-height.
    const auto y = [&](double value) {
        return span > 0 ? bar.bottom() - (value - spec.low) / span * bar.height()
                        : bar.center().y();
    };
    for (const BarMark& mark : spec.marks)
        DrawExtremeMark(painter, QPointF(bar.left() - 1, y(mark.value)), mark.low, mark.filled);
}

}  // namespace Study
