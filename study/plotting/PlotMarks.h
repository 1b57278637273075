#pragma once

// The marks the plots put on places: a triangle at a lowest (pointing down at
// the place) or highest (pointing up), filled for the 2002 version and open
// for 1985 as on the curves (▼ ▲ and ▽ △), and a ring at the point. Each
// reaches at most kMarkReach pixels from its place, which the plots keep free
// around their areas so that no mark is cut at an edge.

#include <QColor>
#include <QPointF>

class QPainter;

namespace Study {

inline constexpr int kMarkReach = 8;

void DrawExtremeMark(QPainter& painter, QPointF at, bool low, bool filled);
void DrawPointMark(QPainter& painter, QPointF at, const QColor& colour);

}  // namespace Study
