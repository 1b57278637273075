#pragma once

// Where the study window opens: beside the main window where the screen has
// room for it, else where it covers the least of the main window's graph.

#include <QRect>

namespace Study {

// The top-left corner for a window of `size` (frame included) on `screen`
// (the available area), given the main window's frame and its graph, all in
// global coordinates. Candidates are right of, left of, below and above the
// main window and the screen's corners, each moved onto the screen; the first
// that covers the least of the graph wins.
QPoint PlaceBeside(const QRect& mainFrame, const QRect& graph, QSize size, const QRect& screen);

}  // namespace Study
