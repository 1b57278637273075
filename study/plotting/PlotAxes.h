#pragma once

// Axes along the edges of a plot's area: tick marks at round steps and their
// labels, placed so that no two labels overlap. Every plot of the study window
// draws its axes through here.

#include <QRectF>
#include <QString>

class QPainter;

namespace Study {

// The values at the two ends of an axis: `from` at the left (or bottom) edge,
// `to` at the right (or top) edge.
struct AxisSpan {
    double from, to;
};

// How far labels reach from the area: the tick length and the gap.
inline constexpr int kTickLength = 4;
inline constexpr int kLabelGap = 5;  // clear of the marks at the edge

// Ticks and labels below the area.
void DrawBottomAxis(QPainter& painter, const QRectF& area, AxisSpan span);
// Ticks and labels left of the area; labels written across (right-aligned)
// or, with `along`, turned to run up the axis so that long ones need no room.
void DrawLeftAxis(QPainter& painter, const QRectF& area, AxisSpan span, bool along = false);
// Ticks and labels right of the area (a colour bar).
void DrawRightAxis(QPainter& painter, const QRectF& area, AxisSpan span);

// The room a horizontal axis's labels need below the area.
int BottomAxisHeight(const QPainter& painter);

}  // namespace Study
