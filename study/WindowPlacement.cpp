/*
 * Chooses where a window opens by moving each candidate corner onto the screen and scoring it by
 * how much of the graph the window would cover there.
 */
#include "WindowPlacement.h"

#include <algorithm>
#include <vector>

namespace Study {

namespace {

constexpr int kGap = 8;

// A corner that keeps the window on the screen as far as it fits.
QPoint OnScreen(QPoint corner, QSize size, const QRect& screen) {
    // QRect's right() is the last column inside, hence the 1: columns 0 to 1919 and a width of
    // 1040 allow x up to 880. The inner max keeps clamp's bounds in order when the window is wider
    // than the screen.
    const int x = std::clamp(corner.x(), screen.left(),
                             std::max(screen.left(), screen.right() + 1 - size.width()));
    const int y = std::clamp(corner.y(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

qint64 Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

}  // namespace

QPoint PlaceBeside(const QRect& mainFrame, const QRect& graph, QSize size, const QRect& screen) {
    const std::vector<QPoint> candidates{
        {mainFrame.right() + 1 + kGap, mainFrame.top()},
        {mainFrame.left() - kGap - size.width(), mainFrame.top()},
        {mainFrame.left(), mainFrame.bottom() + 1 + kGap},
        {mainFrame.left(), mainFrame.top() - kGap - size.height()},
        screen.topRight() - QPoint(size.width() - 1, 0),
        screen.bottomRight() - QPoint(size.width() - 1, size.height() - 1),
        screen.topLeft(),
        screen.bottomLeft() - QPoint(0, size.height() - 1),
    };
    QPoint best;
    qint64 least = -1;
    for (const QPoint& candidate : candidates) {
        const QPoint corner = OnScreen(candidate, size, screen);
        const qint64 covered = Area(QRect(corner, size).intersected(graph));
        // Strictly less, so a tie keeps the earlier candidate; -1 means none is scored yet.
        if (least < 0 || covered < least) least = covered, best = corner;
    }
    return best;
}

}  // namespace Study
