#pragma once

// Where the label of a domain edge's dashed line stands: at one end of the
// line, inside the picture, on whichever side of the line has room for it, so
// that a line near the picture's edge keeps its label whole; where neither
// side has room, the label stands whole over the line. A label moves to the
// line's other end rather than cover one already placed.

#include <QRectF>
#include <QSizeF>
#include <vector>

namespace Study {

// A vertical line at x: the label at the top (else the bottom), right of the
// line where it fits, else left of it.
QRectF VerticalEdgeLabelBox(const QRectF& picture, double x, const QSizeF& label,
                            const std::vector<QRectF>& taken = {});
// A horizontal line at y: the label at the left (else the right), above the
// line where it fits, else below it.
QRectF HorizontalEdgeLabelBox(const QRectF& picture, double y, const QSizeF& label,
                              const std::vector<QRectF>& taken = {});

}  // namespace Study
