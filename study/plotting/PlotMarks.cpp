/*
 * Draws a triangle whose tip, or a ring whose centre, is the place marked, and leaves the
 * painter's state as it was.
 */
#include "PlotMarks.h"

#include <QPainter>

namespace Study {

void DrawExtremeMark(QPainter& painter, QPointF at, bool low, bool filled) {
    // y grows downwards, so -7 puts the base above the place.
    const double d = low ? -7 : 7;
    const QPolygonF triangle{at, at + QPointF(-5, d), at + QPointF(5, d)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(filled ? QColor(Qt::black) : QColor(Qt::white));
    painter.drawPolygon(triangle);
    painter.restore();
}

void DrawPointMark(QPainter& painter, QPointF at, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The wider white ring must come first: it leaves a 1-pixel rim on both sides of the coloured
    // one.
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(at, 5, 5);
    painter.setPen(QPen(colour, 2));
    painter.drawEllipse(at, 5, 5);
    painter.restore();
}

}  // namespace Study
