#pragma once

// Where the label of a domain edge's dashed line stands: at the line's end,
// inside the picture, on whichever side of the line has room for it, so that
// a line near the picture's edge keeps its label whole; where neither side
// has room, the label stands whole over the line.

#include <QRectF>
#include <QSizeF>

namespace Study {

// A vertical line at x: the label at the top, right of the line where it
// fits, else left of it.
QRectF VerticalEdgeLabelBox(const QRectF& picture, double x, const QSizeF& label);
// A horizontal line at y: the label at the left, above the line where it
// fits, else below it.
QRectF HorizontalEdgeLabelBox(const QRectF& picture, double y, const QSizeF& label);

}  // namespace Study
