/*
 * Turns the main window's latest draw into paired curves and paints them. Follow stores the draw
 * and Resample rebuilds curves_ through SampleAxis, evaluating both versions at the same positions
 * along an axis. paintEvent and RangeText only read curves_ and drawn_, so repainting evaluates no
 * noise. Columns ties sampling to layout: it gives both the number of sample steps and the width
 * of the plots, which is why a resize samples again.
 */
#include "CurvePlots.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Extended.h"
#include "FieldNumbers.h"
#include "WindowDesign.h"

namespace Study {

namespace {

// Pixel sizes of the layout. From the top, an axis block stacks the title, the legend, the value
// plot and the difference plot; kLeftAxisWidth is the strip for numbers left of both plots.
constexpr int kMargin = 8;
constexpr int kLeftAxisWidth = 44;
constexpr int kTitleHeight = 18;
constexpr int kLegendHeight = 16;
constexpr int kGap = 10;

const QColor kAxisColours[] = {Frame::clRed, Frame::clGreen, Frame::clBlue};
const char* const kAxisNames[] = {"x", "y", "z"};

// The result subscripts kAxisColours, kAxisNames and drawn_.curves, so the enumerators must count
// from 0 in the order x, y, z.
int Index(Axis axis) {
    return static_cast<int>(axis);
}

// Evaluates one version at the positions in t and tracks the extremes in the same pass. An
// exception from Evaluate passes through to SampleAxis.
CurveSamples Sample(Function function, std::int32_t version, const Line& line,
                    const std::vector<double>& t) {
    CurveSamples samples;
    samples.values.resize(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double value = Evaluate(function, version, PointAt(line, t[i]));
        samples.values[i] = value;
        // Both indices start at 0, so the first sample is compared with itself and stands as the
        // first candidate. The strict comparisons keep the earliest position on a tie: for 0.3,
        // 0.1, 0.1 the low index is 1.
        if (value < samples.values[samples.lowIndex]) samples.lowIndex = i;
        if (value > samples.values[samples.highIndex]) samples.highIndex = i;
    }
    return samples;
}

QString Fixed17(double value) {
    return Frame::FixedText(value, 17);
}

}  // namespace

// Both versions share one vector t, so equal indices mean equal positions; the difference plot
// subtracts sample by sample on that basis.
AxisCurves SampleAxis(const Frame::DrawnView& drawn, Axis axis, int columns) {
    using Platform::Extended;
    AxisCurves curves;
    curves.axis = axis;
    // At least one step keeps the division below from dividing by zero and yields two samples or
    // more, which the painter's horizontal scale divides by.
    columns = std::max(1, columns);
    // The positions are computed in Extended and rounded to double once, at the end. With left 0,
    // right 1 and 4 columns they are 0, 0.25, 0.5, 0.75 and 1, both ends included.
    const Extended width = Extended{drawn.right} - drawn.left;
    for (int i = 0; i <= columns; ++i)
        curves.t.push_back(Platform::RoundToDouble(Extended{drawn.left} + width * i / columns));
    const Function function = drawn.octaves ? Function::OctaveNoise : Function::Noise;
    const Line line{drawn.x, drawn.y, drawn.z, axis};
    try {
        curves.improved = Sample(function, kImprovedVersion, line, curves.t);
        curves.lattice = Sample(function, kLatticeVersion, line, curves.t);
    } catch (const std::exception& fault) {
        // A failure in either version empties both, so a half-finished pair is never shown. The
        // positions in t stay filled, so readers must test fault, not t, before indexing the
        // values.
        curves.improved = curves.lattice = {};
        curves.fault = QString::fromUtf8(fault.what());
    }
    return curves;
}

CurvePlots::CurvePlots(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("2002 and 1985 curves"));
    setAccessibleDescription(
        QStringLiteral("for each drawn axis, the 2002 curve solid and the 1985 curve dashed, "
                       "with their difference below"));
}

// The width left after the number strip and both margins: a 320 pixel widget gives 320 - 44 - 16 =
// 260 steps, hence 261 samples. The floor of 1 covers widgets too narrow for a plot.
int CurvePlots::Columns() const {
    return std::max(1, width() - kLeftAxisWidth - 2 * kMargin);
}

void CurvePlots::Follow(const Frame::DrawnView& drawn) {
    drawn_ = drawn;
    hasDrawn_ = true;
    Resample();
}

void CurvePlots::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the first draw drawn_ holds only its defaults, so there is nothing to sample yet.
    // Afterwards a change of height alone samples again too.
    if (hasDrawn_) Resample();
}

// Rebuilds curves_ from drawn_ in x, y, z order, leaving out axes that are not ticked. The
// evaluation runs inside this call; update() only schedules the repaint.
void CurvePlots::Resample() {
    curves_.clear();
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z})
        if (drawn_.curves[Index(axis)]) curves_.push_back(SampleAxis(drawn_, axis, Columns()));
    update();
}

QString CurvePlots::RangeText() const {
    QStringList lines;
    for (const AxisCurves& curves : curves_) {
        const QString name = QLatin1String(kAxisNames[Index(curves.axis)]);
        if (!curves.fault.isEmpty()) {
            // Passing both texts to one arg call substitutes them together, so a percent sign and
            // digit inside the fault text is not taken for a placeholder.
            lines << QStringLiteral("%1 curves: %2").arg(name, curves.fault);
            continue;
        }
        for (const auto& [version, samples] : {std::pair{kImprovedVersion, &curves.improved},
                                               std::pair{kLatticeVersion, &curves.lattice}}) {
            // Each single arg call fills the lowest-numbered placeholder left, so the name takes
            // all three %1 and the version %2; the last call then fills %3 to %6 in order.
            lines << QStringLiteral("%1, %2: lowest %3 at %1 = %4; highest %5 at %1 = %6")
                         .arg(name)
                         .arg(version)
                         .arg(Fixed17(samples->values[samples->lowIndex]),
                              Frame::GeneralText(curves.t[samples->lowIndex]),
                              Fixed17(samples->values[samples->highIndex]),
                              Frame::GeneralText(curves.t[samples->highIndex]));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void CurvePlots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setRenderHint(QPainter::Antialiasing);
    if (curves_.empty()) {
        painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                         Qt::AlignCenter | Qt::TextWordWrap,
                         hasDrawn_ ? QStringLiteral("No curve is ticked in the main window.")
                                   : QStringLiteral("Waiting for the main window's draw."));
        return;
    }
    // The early return above guarantees a divisor of at least 1. A height of 400 with two curves
    // gives (400 - 8) / 2 = 196 pixels a block.
    const int blockHeight = (height() - kMargin) / static_cast<int>(curves_.size());
    const QString function =
        drawn_.octaves ? QStringLiteral("opnoise(5, 0.5, …)") : QStringLiteral("noise");
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (std::size_t b = 0; b < curves_.size(); ++b) {
        const AxisCurves& curves = curves_[b];
        const int i = Index(curves.axis);
        const QColor colour = kAxisColours[i];
        const QString name = QLatin1String(kAxisNames[i]);
        const int top = kMargin + static_cast<int>(b) * blockHeight;
        const QRect title(kMargin, top, width() - 2 * kMargin, kTitleHeight);
        painter.setPen(palette().text().color());
        painter.drawText(
            title, Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("%1 curve: %2 along %1, 2002 and 1985").arg(name, function));
        const int plotLeft = kMargin + kLeftAxisWidth;
        const int plotWidth = Columns();
        // The value plot gets about two thirds of what remains. For a block of 196 pixels, 152 are
        // available: 96 for the values, 10 for the gap and 46 for the difference.
        const int available = blockHeight - kTitleHeight - kLegendHeight - kGap;
        const QRect values(plotLeft, top + kTitleHeight + kLegendHeight, plotWidth,
                           available * 2 / 3 - kGap / 2);
        const QRect difference(plotLeft, values.bottom() + kGap, plotWidth,
                               available - values.height() - kGap);
        painter.setPen(QPen(palette().mid().color(), 1));
        painter.drawRect(values);
        painter.drawRect(difference);
        if (!curves.fault.isEmpty()) {
            painter.setPen(palette().text().color());
            painter.drawText(values, Qt::AlignCenter | Qt::TextWordWrap, curves.fault);
            // Leaving here is safe for the next block because the small font and the clip are set
            // only further down.
            continue;
        }
        // Scales by the sample count rather than one pixel per index, so the last sample always
        // lands at the full plot width.
        const auto xAt = [&](std::size_t k) {
            return values.left() + static_cast<double>(k) * plotWidth / (curves.t.size() - 1);
        };
        // Pixel y grows downward, hence the subtraction from the bottom: 0.5 on a 0 to 1 axis in
        // an area 96 high lies 48 pixels above it. The caller must pass high different from low.
        const auto yIn = [](const QRect& area, double value, double low, double high) {
            return area.bottom() - (value - low) / (high - low) * area.height();
        };
        // Value axis 0 to 1, labelled at its ends and middle.
        painter.setFont(small);
        painter.setPen(palette().text().color());
        for (const double level : {0.0, 0.5, 1.0}) {
            const double y = yIn(values, level, 0, 1);
            painter.drawText(QRectF(kMargin, y - 8, kLeftAxisWidth - 4, 16),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(level));
        }
        const auto polyline = [&](const std::vector<double>& v, const QRect& area, double low,
                                  double high) {
            QPainterPath path;
            for (std::size_t k = 0; k < v.size(); ++k) {
                const QPointF p(xAt(k), yIn(area, v[k], low, high));
                k == 0 ? path.moveTo(p) : path.lineTo(p);
            }
            return path;
        };
        painter.setClipRect(values);
        painter.setPen(QPen(colour, 1.5, Qt::SolidLine));
        painter.drawPath(polyline(curves.improved.values, values, 0, 1));
        painter.setPen(QPen(colour.darker(150), 1.5, Qt::DashLine));
        painter.drawPath(polyline(curves.lattice.values, values, 0, 1));
        // Extremes: a triangle pointing down at each lowest, up at each highest.
        for (const CurveSamples* samples : {&curves.improved, &curves.lattice}) {
            for (const bool low : {true, false}) {
                const std::size_t k = low ? samples->lowIndex : samples->highIndex;
                const QPointF at(xAt(k), yIn(values, samples->values[k], 0, 1));
                // For a low the tip sits 2 pixels below the sample and the base 5 further down;
                // for a high the offsets are negated, which puts the marker above the curve.
                const double d = low ? 5 : -5;
                const QPointF tip = at + QPointF(0, low ? 2 : -2);
                QPolygonF triangle{tip, tip + QPointF(-4, d), tip + QPointF(4, d)};
                painter.setPen(QPen(Qt::black, 1));
                painter.setBrush(samples == &curves.improved ? colour : QColor(Qt::white));
                painter.drawPolygon(triangle);
            }
        }
        // drawPath fills with the current brush, so the marker's brush must be cleared before the
        // difference curve is drawn.
        painter.setBrush(Qt::NoBrush);
        // The point: a dotted line at its coordinate.
        const double coordinate = curves.axis == Axis::X   ? drawn_.x
                                  : curves.axis == Axis::Y ? drawn_.y
                                                           : drawn_.z;
        const double from = curves.t.front(), to = curves.t.back();
        // A frame of zero width has no scale to place the point on, and the division below would
        // be by zero.
        if (to != from) {
            const double px = values.left() + (coordinate - from) / (to - from) * plotWidth;
            // The dotted line runs through both plots, so the clip to the value plot has to be
            // lifted first.
            painter.setClipping(false);
            painter.setPen(QPen(palette().text().color(), 1, Qt::DotLine));
            painter.drawLine(QPointF(px, values.top()), QPointF(px, difference.bottom()));
            painter.drawText(QRectF(px - 40, values.top() - 1, 80, 12),
                             Qt::AlignHCenter | Qt::AlignTop,
                             QStringLiteral("%1 = point").arg(name));
        }
        // Difference on its own axis, symmetric about zero.
        std::vector<double> diff(curves.t.size());
        double largest = 0;
        for (std::size_t k = 0; k < diff.size(); ++k) {
            diff[k] = curves.improved.values[k] - curves.lattice.values[k];
            largest = std::max(largest, std::fabs(diff[k]));
        }
        // Identical curves would make the axis run from 0 to 0 and yIn divide by zero; with 1 the
        // flat difference is drawn along the middle. Otherwise differences from -0.2 to 0.1 give
        // an axis from -0.2 to 0.2.
        if (largest == 0) largest = 1;
        painter.setClipping(false);
        painter.setPen(palette().text().color());
        painter.drawText(QRectF(kMargin, difference.top() - 2, kLeftAxisWidth - 4, 14),
                         Qt::AlignRight | Qt::AlignTop, QString::number(largest, 'g', 2));
        painter.drawText(QRectF(kMargin, difference.bottom() - 12, kLeftAxisWidth - 4, 14),
                         Qt::AlignRight | Qt::AlignBottom, QString::number(-largest, 'g', 2));
        painter.setClipRect(difference);
        const double zero = yIn(difference, 0, -largest, largest);
        painter.setPen(QPen(palette().mid().color(), 1));
        painter.drawLine(QPointF(difference.left(), zero), QPointF(difference.right(), zero));
        painter.setPen(QPen(palette().text().color(), 1.2));
        painter.drawPath(polyline(diff, difference, -largest, largest));
        painter.setClipping(false);
        // Legend between the title and the plots.
        const auto legendEntry = [&](int column, const QPen& pen, const QString& text) {
            const int left = plotLeft + column * plotWidth / 3;
            const int y = top + kTitleHeight + kLegendHeight / 2 - 2;
            painter.setPen(pen);
            painter.drawLine(left, y, left + 20, y);
            painter.setPen(palette().text().color());
            painter.drawText(QRect(left + 24, y - 8, plotWidth / 3 - 26, 16),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
        };
        legendEntry(0, QPen(colour, 1.5, Qt::SolidLine), QStringLiteral("2002, ▲▼ filled"));
        legendEntry(1, QPen(colour.darker(150), 1.5, Qt::DashLine),
                    QStringLiteral("1985, △▽ open"));
        legendEntry(2, QPen(palette().text().color(), 1.2), QStringLiteral("2002 − 1985 below"));
        // Restores the normal font for the next block's title, which is drawn before the small
        // font is set.
        painter.setFont(font());
    }
}

}  // namespace Study
