#pragma once

// Where the study window opens: beside the main window where the screen has
// room for it, else where it covers the least of the main window's graph.

#include <QRect>

namespace Study {

// Room the window manager's frame takes around a window.
inline constexpr QSize kFrameAllowance(16, 48);

// The top-left corner for a window of `size` (frame included) on `screen`
// (the available area), given the main window's frame and its graph, all in
// global coordinates. Candidates are right of, left of, below and above the
// main window and the screen's corners, each moved onto the screen; the first
// that covers the least of the graph wins.
QPoint PlaceBeside(const QRect& mainFrame, const QRect& graph, QSize size, const QRect& screen);

// Where and how large the window opens (frame included): as large as it can
// up to `opening` in the largest free strip of the screen right of, left of,
// below or above the main window, where it covers none of it; where no strip
// holds `least`, at `least` (no larger than the screen) where it covers the
// least of the graph.
QRect OpeningPlace(const QRect& mainFrame, const QRect& graph, QSize opening, QSize least,
                   const QRect& screen);

}  // namespace Study
