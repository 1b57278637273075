#pragma once

// The value under the mouse on the main window's graph: for the column under
// the mouse, its t and the value of every drawn curve there, under the version
// drawn and under the other one.

#include <QString>
#include <cstdint>

#include "DrawnView.h"

namespace Study {

// The key that opens the study window, and how to open it in words.
inline constexpr Qt::Key kOpenKey = Qt::Key_F2;
QString OpeningHint();

// The t of an image column in the frame of a draw (the graph's X there, as
// the title's read-out maps it); raises the frame's faults.
double ColumnT(const Frame::DrawnView& drawn, int column);

// The tooltip for t: one line for t, then for each drawn curve its function
// and its value at t under both versions with 17 decimals, then the hint.
QString HoverText(const Frame::DrawnView& drawn, double t);

}  // namespace Study
