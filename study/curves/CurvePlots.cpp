/*
 * Samples the curves of each ticked axis for the latest draw and paints them in one block per
 * axis, stacked from top to bottom. Follow stores the draw and Resample turns it into curves_,
 * which painting, the read-out and the range text then read. Sampling takes one step per pixel
 * column, so whatever changes the plot's width (a resize, the right-hand derivative axis) samples
 * anew. ValueRect and DifferenceRect give the layout to both painting and pointer lookup, so the
 * two agree. The pointer's last position is kept, so a new draw refreshes the read-out without a
 * mouse move.
 */
#include "CurvePlots.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "PlotAxes.h"
#include "PlotMarks.h"
#include "ReadOutText.h"
#include "RoundTicks.h"
#include "StudyNumbers.h"
#include "WindowDesign.h"

namespace Study {

namespace {

constexpr int kMargin = 8;
constexpr int kValuePlotLeast = 150;
constexpr int kDifferencePlotLeast = 50;
constexpr int kBlockGap = 14;
// The widest label the value axes write.
const QString kWidestValueLabel = QStringLiteral("-0.0005");

const QColor kAxisColours[] = {Frame::clRed, Frame::clGreen, Frame::clBlue};
// The derivatives' colour, apart from the three axes' and the text's.
const QColor kDerivativeColour(150, 60, 170);
const char* const kAxisNames[] = {"x", "y", "z"};

// The enum's values index kAxisColours, kAxisNames and the draw's curve flags, so all of them must
// keep the order x, y, z.
int Index(Axis axis) {
    return static_cast<int>(axis);
}

// The difference 2002 − 1985 at each sample, and its largest size.
std::vector<double> Differences(const AxisCurves& curves, double& largest) {
    // Reads both versions at every t, so PaintBlock has to return on a fault before it calls this.
    std::vector<double> diff(curves.t.size());
    // Two identical curves leave 0, which becomes 1 below: the axis runs from -largest to largest,
    // and an empty span would divide by zero in yIn.
    largest = 0;
    for (std::size_t k = 0; k < diff.size(); ++k) {
        diff[k] = curves.improved.values[k] - curves.lattice.values[k];
        largest = std::max(largest, std::fabs(diff[k]));
    }
    // Out to a round value, so that the axis's ends carry ticks.
    largest = largest == 0 ? 1 : RoundCeiling(largest);
    return diff;
}

}  // namespace

CurvePlots::CurvePlots(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events would come only while a button is held, and resting the
    // pointer would give no read-out.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("2002 and 1985 curves"));
    setAccessibleDescription(
        QStringLiteral("for each drawn axis, the 2002 curve solid and the 1985 curve dashed, "
                       "with their difference below"));
}

// At least 1 even with no curves, because ValueRect and DifferenceRect divide by it.
int CurvePlots::BlockCount() const {
    return std::max(1, static_cast<int>(curves_.size()));
}

// Sized for the widest label and not for the present ones, so the plots do not shift sideways from
// draw to draw.
int CurvePlots::LeftMargin() const {
    return kMargin + kTickLength + kLabelGap + fontMetrics().horizontalAdvance(kWidestValueLabel);
}

// The derivative axis takes its room from the plot, so showing it lowers Columns() and with it the
// number of samples.
int CurvePlots::RightMargin() const {
    return kMargin + kMarkReach +
           (derivative_
                ? kTickLength + kLabelGap + fontMetrics().horizontalAdvance(kWidestValueLabel)
                : 0);
}

// The plot's width in pixels and also the number of sampling steps; 1 when the widget is narrower
// than its margins.
int CurvePlots::Columns() const {
    return std::max(1, width() - LeftMargin() - RightMargin());
}

void CurvePlots::SetDerivativeShown(bool shown) {
    derivative_ = shown;
    // A repaint would not do: the derivatives are computed while sampling, and the right margin
    // has just changed the column count.
    if (hasDrawn_) Resample();
    update();
}

// A block: title and legend lines, the value plot, the difference plot and
// the t axis under it.
QSize CurvePlots::minimumSizeHint() const {
    // Mirrors the heights used in ValueRect and DifferenceRect. At this size a block leaves 150 +
    // 50 = 200 pixels for the two plots, and three quarters of that is the value plot's 150. A
    // change to one layout must be made in the others.
    const int lines = 2 * fontMetrics().height() + kMarkReach;
    const int block = lines + kValuePlotLeast + kBlockGap + kDifferencePlotLeast + kTickLength +
                      kLabelGap + fontMetrics().height() + kBlockGap;
    return {LeftMargin() + 160, kMargin + BlockCount() * block};
}

QSize CurvePlots::sizeHint() const {
    return {LeftMargin() + 400, minimumSizeHint().height()};
}

QRect CurvePlots::ValueRect(int block) const {
    const int blockHeight = (height() - kMargin) / BlockCount();
    const int top = kMargin + block * blockHeight + 2 * fontMetrics().height() + kMarkReach;
    const int axis = kTickLength + kLabelGap + fontMetrics().height() + kBlockGap;
    // What is left for both plots once the title, the legend, the t axis and the gap between the
    // plots are taken off: 240 pixels give the values 180 and leave 60 for the difference.
    const int plots = (kMargin + (block + 1) * blockHeight) - top - axis - kBlockGap;
    return QRect(LeftMargin(), top, Columns(), plots * 3 / 4);
}

// Takes the height ValueRect leaves over, at least 1 pixel. It shares the value plot's left edge
// and width, so one t axis underneath serves both.
QRect CurvePlots::DifferenceRect(int block) const {
    const QRect values = ValueRect(block);
    const int blockHeight = (height() - kMargin) / BlockCount();
    const int bottom = kMargin + (block + 1) * blockHeight - kTickLength - kLabelGap -
                       fontMetrics().height() - kBlockGap;
    // QRect::bottom() is top + height − 1, so the + 1 reaches the first row below the value plot.
    const int top = values.bottom() + 1 + kBlockGap;
    return QRect(values.left(), top, values.width(), std::max(1, bottom - top));
}

void CurvePlots::Follow(const Frame::DrawnView& drawn) {
    drawn_ = drawn;
    // Until this is set, a resize or the derivative switch does not sample, as drawn_ holds no
    // draw yet.
    hasDrawn_ = true;
    Resample();
}

void CurvePlots::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (hasDrawn_) Resample();
}

void CurvePlots::Resample() {
    // Taken before the curves are replaced: the minimum height depends on it, so the layout is
    // told when it changes. Going from no curve to one changes nothing, as both count as one
    // block.
    const int blocks = BlockCount();
    curves_.clear();
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z})
        if (drawn_.curves[Index(axis)])
            curves_.push_back(SampleAxis(drawn_, axis, Columns(), derivative_));
    if (BlockCount() != blocks) updateGeometry();
    // The pointer may have stayed still while the curve under it changed, so its read-out is sent
    // again.
    if (hover_) Hover(hover_);
    update();
}

QString CurvePlots::RangeText() const {
    QStringList lines;
    for (const AxisCurves& curves : curves_) {
        const QString name = QLatin1String(kAxisNames[Index(curves.axis)]);
        // A curve with a fault has no values to look up, so it gives one line with the fault; the
        // others give one line per version.
        if (!curves.fault.isEmpty()) {
            lines << QStringLiteral("%1 curves: %2").arg(name, curves.fault);
            continue;
        }
        for (const auto& [version, samples] : {std::pair{kImprovedVersion, &curves.improved},
                                               std::pair{kLatticeVersion, &curves.lattice}}) {
            lines << QStringLiteral("%1 curve, %2: lowest %3 at %1 = %4; highest %5 at %1 = %6")
                         .arg(name)
                         .arg(version)
                         .arg(ValueText(samples->values[samples->lowIndex]),
                              ShortestText(curves.t[samples->lowIndex]),
                              ValueText(samples->values[samples->highIndex]),
                              ShortestText(curves.t[samples->highIndex]));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// The first block whose plots hold the position answers. The gap between its two plots counts as
// inside; the title, the legend and the t axis do not.
QString CurvePlots::ReadOut(QPointF position) const {
    for (int b = 0; b < static_cast<int>(curves_.size()); ++b) {
        const QRect values = ValueRect(b), difference = DifferenceRect(b);
        // right() is left + width − 1, so the + 1 lets in the last sample, which is drawn at left
        // + width.
        const bool inside = (position.y() >= values.top() && position.y() <= difference.bottom()) &&
                            position.x() >= values.left() && position.x() <= values.right() + 1;
        if (!inside) continue;
        const AxisCurves& curves = curves_[b];
        if (!curves.fault.isEmpty() || curves.t.size() < 2) return curves.fault;
        // Finds the nearest sample: with 400 columns there are 401 samples, and 100.3 pixels from
        // the left edge give 0.25075 · 400 = 100.3, so k = 100.
        const double s = (position.x() - values.left()) / values.width();
        const auto k = static_cast<std::size_t>(
            std::clamp<long>(std::lround(s * static_cast<double>(curves.t.size() - 1)), 0,
                             static_cast<long>(curves.t.size() - 1)));
        // The gradients are asked for at the sample's t, not at the pointer's exact place, so that
        // they belong to the same point as the values.
        return QStringLiteral("%1 curve at %1 = %2\n")
                   .arg(QLatin1String(kAxisNames[Index(curves.axis)]), ShortestText(curves.t[k])) +
               VersionsText(curves.improved.values[k], curves.lattice.values[k]) +
               QLatin1Char('\n') +
               GradientsText(drawn_.octaves ? Function::OctaveNoise : Function::Noise,
                             PointAt(Line{drawn_.x, drawn_.y, drawn_.z, curves.axis}, curves.t[k]));
    }
    return QString();
}

void CurvePlots::Hover(std::optional<QPointF> position) {
    hover_ = position;
    emit Hovered(position ? ReadOut(*position) : QString());
}

void CurvePlots::mouseMoveEvent(QMouseEvent* event) {
    Hover(event->position());
}

void CurvePlots::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    Hover(std::nullopt);
}

void CurvePlots::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Dropped as on leaving; otherwise the next Resample would send a read-out for a pointer that
    // is no longer on the plots.
    Hover(std::nullopt);
}

void CurvePlots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    // hasDrawn_ tells a draw with no axis ticked from no draw at all. A curve that failed still
    // has its entry here, so its block is painted with the fault in it.
    if (curves_.empty()) {
        painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                         Qt::AlignCenter | Qt::TextWordWrap,
                         hasDrawn_ ? QStringLiteral("No curve is ticked in the main window.")
                                   : QStringLiteral("Waiting for the main window's draw."));
        return;
    }
    for (int b = 0; b < static_cast<int>(curves_.size()); ++b) PaintBlock(painter, b);
}

void CurvePlots::PaintBlock(QPainter& painter, int b) {
    const AxisCurves& curves = curves_[b];
    const int i = Index(curves.axis);
    const QColor colour = kAxisColours[i];
    const QString name = QLatin1String(kAxisNames[i]);
    const QRect values = ValueRect(b), difference = DifferenceRect(b);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height();
    // Goes back up by what ValueRect keeps free above the plot, so the two must change together.
    const int titleTop = values.top() - kMarkReach - 2 * lineHeight;
    const QString function =
        drawn_.octaves ? QStringLiteral("opnoise(5, 0.5, …)") : QStringLiteral("noise");
    painter.setPen(palette().text().color());
    const QString title =
        derivative_ ? QStringLiteral("%1 curve: %2 along %1; ∂/∂%1 in purple on the right axis")
                          .arg(name, function)
                    : QStringLiteral("%1 curve: %2 along %1").arg(name, function);
    painter.drawText(QRect(kMargin, titleTop, width() - 2 * kMargin, lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(title, Qt::ElideRight, width() - 2 * kMargin));
    // The legend under the title.
    const auto legendEntry = [&](int column, const QPen& pen, const QString& text) {
        const int left = values.left() + column * values.width() / 3;
        const int y = titleTop + lineHeight + lineHeight / 2;
        painter.setPen(pen);
        painter.drawLine(left, y, left + 18, y);
        painter.setPen(palette().text().color());
        const int room = values.width() / 3 - 24;
        painter.drawText(QRect(left + 22, y - lineHeight / 2, room, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, room));
    };
    legendEntry(0, QPen(colour, 1.5, Qt::SolidLine), QStringLiteral("2002 ▲▼"));
    legendEntry(1, QPen(colour.darker(150), 1.5, Qt::DashLine), QStringLiteral("1985 △▽"));
    legendEntry(2, QPen(palette().text().color(), 1, Qt::DotLine), QStringLiteral("the point"));

    painter.setPen(QPen(palette().mid().color(), 1));
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle each way,
    // hence the − 1.
    painter.drawRect(values.adjusted(0, 0, -1, -1));
    painter.drawRect(difference.adjusted(0, 0, -1, -1));
    // SampleAxis fills t before it evaluates anything, so the ends exist even with a fault and the
    // axes can frame its message.
    const double from = curves.t.front(), to = curves.t.back();
    painter.setPen(palette().text().color());
    DrawLeftAxis(painter, values, AxisSpan{0, 1});
    DrawBottomAxis(painter, difference, AxisSpan{from, to});
    // Must come before anything that reads the samples, which are empty after a fault.
    if (!curves.fault.isEmpty()) {
        painter.drawText(values, Qt::AlignCenter | Qt::TextWordWrap, curves.fault);
        return;
    }
    double largest = 0;
    const std::vector<double> diff = Differences(curves, largest);
    DrawLeftAxis(painter, difference, AxisSpan{-largest, largest});

    // Sample 0 lies on the left edge and the last one on left + width. The divisor is at least 1,
    // as SampleAxis takes at least two samples.
    const auto xAt = [&](std::size_t k) {
        return values.left() + static_cast<double>(k) * values.width() / (curves.t.size() - 1);
    };
    // Pixel rows grow downward, so the value is measured up from the bottom edge: with top 50 and
    // height 200, the value 0.25 on a scale from 0 to 1 lands at 50 + 200 − 50 = 200.
    const auto yIn = [](const QRect& area, double value, double low, double high) {
        return area.top() + area.height() - (value - low) / (high - low) * area.height();
    };
    const auto polyline = [&](const std::vector<double>& v, const QRect& area, double low,
                              double high) {
        QPainterPath path;
        for (std::size_t k = 0; k < v.size(); ++k) {
            const QPointF p(xAt(k), yIn(area, v[k], low, high));
            k == 0 ? path.moveTo(p) : path.lineTo(p);
        }
        return path;
    };
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip is for the curves alone; the derivative axis and the extremes' marks drawn later
    // reach outside the plot.
    painter.save();
    painter.setClipRect(values);
    painter.setPen(QPen(colour, 1.5, Qt::SolidLine));
    painter.drawPath(polyline(curves.improved.values, values, 0, 1));
    painter.setPen(QPen(colour.darker(150), 1.5, Qt::DashLine));
    painter.drawPath(polyline(curves.lattice.values, values, 0, 1));
    painter.restore();
    if (derivative_) PaintDerivatives(painter, curves, values);
    // The point: a dotted line at its coordinate through both plots.
    if (to != from) {
        // The signed differences also hold for a frame that runs backwards: from 10 to 0, the
        // coordinate 8 gives (8 − 10) / (0 − 10) = 0.2 of the width. An empty span is left out, as
        // it would divide by zero.
        const double px = values.left() +
                          (CoordinateOf(drawn_, curves.axis) - from) / (to - from) * values.width();
        painter.setPen(QPen(palette().text().color(), 1, Qt::DotLine));
        painter.drawLine(QPointF(px, values.top()), QPointF(px, values.bottom()));
        painter.drawLine(QPointF(px, difference.top()), QPointF(px, difference.bottom()));
    }
    // Difference on its own axis, symmetric about zero.
    painter.save();
    painter.setClipRect(difference);
    const double zero = yIn(difference, 0, -largest, largest);
    painter.setPen(QPen(palette().mid().color(), 1));
    painter.drawLine(QPointF(difference.left(), zero), QPointF(difference.right(), zero));
    painter.setPen(QPen(palette().text().color(), 1.2));
    painter.drawPath(polyline(diff, difference, -largest, largest));
    painter.restore();
    // Extremes, unclipped: a triangle pointing down at each lowest, up at
    // each highest, filled for 2002 and open for 1985.
    for (const CurveSamples* samples : {&curves.improved, &curves.lattice}) {
        for (const bool low : {true, false}) {
            const std::size_t k = low ? samples->lowIndex : samples->highIndex;
            const QPointF at(xAt(k), yIn(values, samples->values[k], 0, 1));
            // With rows growing downward, −7 puts the base above the tip, so the triangle points
            // down; 7 makes it point up.
            const double d = low ? -7 : 7;
            const QPolygonF triangle{at, at + QPointF(-5, d), at + QPointF(5, d)};
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(samples == &curves.improved ? colour : QColor(Qt::white));
            painter.drawPolygon(triangle);
        }
    }
    // The same painter goes on to the next block, whose outlines would otherwise be filled with
    // the last mark's white.
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// The derivatives of both versions on the value plot, against a right-hand
// axis of their own, symmetric about 0: 2002 solid, 1985 dashed, as the
// values are drawn.
void CurvePlots::PaintDerivatives(QPainter& painter, const AxisCurves& curves,
                                  const QRect& values) const {
    // If derivatives were not sampled the sizes differ and nothing is drawn. Both versions are
    // sampled with the same flag, so checking one is enough.
    if (curves.improved.derivatives.size() != curves.t.size() || curves.t.size() < 2) return;
    double largest = 0;
    // One scale over both versions, so that their derivatives can be compared by eye.
    for (const CurveSamples* samples : {&curves.improved, &curves.lattice})
        for (const double d : samples->derivatives) largest = std::max(largest, std::fabs(d));
    largest = largest == 0 ? 1 : RoundCeiling(largest);
    painter.save();
    painter.setPen(kDerivativeColour);
    // Drawn before the clip is set, since its ticks and labels lie in the right margin.
    DrawRightAxis(painter, values, AxisSpan{-largest, largest});
    painter.setClipRect(values);
    // Places samples in the same columns as the value curves. With largest 2, a derivative of −1
    // lies (−1 + 2) / 4 = 0.25 of the height above the bottom edge.
    const auto path = [&](const std::vector<double>& d) {
        QPainterPath line;
        for (std::size_t k = 0; k < d.size(); ++k) {
            const QPointF p(
                values.left() + static_cast<double>(k) * values.width() / (curves.t.size() - 1),
                values.top() + values.height() -
                    (d[k] + largest) / (2 * largest) * values.height());
            k == 0 ? line.moveTo(p) : line.lineTo(p);
        }
        return line;
    };
    // Where the derivative is 0, the value's curve turns.
    painter.setPen(QPen(kDerivativeColour.lighter(150), 1, Qt::DotLine));
    const double zero = values.top() + values.height() / 2.0;
    painter.drawLine(QPointF(values.left(), zero), QPointF(values.right(), zero));
    painter.setPen(QPen(kDerivativeColour, 1.2, Qt::SolidLine));
    painter.drawPath(path(curves.improved.derivatives));
    painter.setPen(QPen(kDerivativeColour, 1.2, Qt::DashLine));
    painter.drawPath(path(curves.lattice.derivatives));
    painter.restore();
}

}  // namespace Study
