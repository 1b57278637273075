/*
 * Works out where a second window can open so that it hides as little as possible of the main
 * window's graph. OpeningPlace first looks for a free strip of screen beside the main window's
 * frame and takes the one that allows the largest window; if none has room for the least size, it
 * falls back on PlaceBeside, which accepts some overlap.
 */
#include "WindowPlacement.h"

#include <algorithm>
#include <vector>

namespace Study {

namespace {

constexpr int kGap = 8;

// A corner that keeps the window on the screen as far as it fits.
QPoint OnScreen(QPoint corner, QSize size, const QRect& screen) {
    // QRect::right() is the last pixel inside, hence the + 1. On a screen 1920 wide from 0, a
    // window 1040 wide gets x of at most 880. The std::max keeps the bounds in order for
    // std::clamp when the window is wider than the screen.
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
        // Moved onto the screen before measuring, or a place beyond the edge would count as
        // covering nothing.
        const QPoint corner = OnScreen(candidate, size, screen);
        const qint64 covered = Area(QRect(corner, size).intersected(graph));
        // A tie keeps the earlier candidate, so the right-hand side is preferred.
        if (least < 0 || covered < least) least = covered, best = corner;
    }
    return best;
}

QRect OpeningPlace(const QRect& mainFrame, const QRect& graph, QSize opening, QSize least,
                   const QRect& screen) {
    const QRect strips[] = {
        QRect(QPoint(mainFrame.right() + 1 + kGap, screen.top()), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(mainFrame.left() - 1 - kGap, screen.bottom())),
        QRect(QPoint(screen.left(), mainFrame.bottom() + 1 + kGap), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(screen.right(), mainFrame.top() - 1 - kGap)),
    };
    QRect best;
    for (const QRect& strip : strips) {
        const QRect free = strip.intersected(screen);
        // A strip 912 wide cuts an opening width of 1040 to 912.
        const QSize size = opening.boundedTo(free.size());
        if (free.isEmpty() || size.width() < least.width() || size.height() < least.height())
            continue;
        // Level with the main window where the strip allows, else at its edge.
        const QPoint corner(
            std::clamp(mainFrame.left(), free.left(), free.right() + 1 - size.width()),
            std::clamp(mainFrame.top(), free.top(), free.bottom() + 1 - size.height()));
        if (Area(QRect(corner, size)) > Area(best)) best = QRect(corner, size);
    }
    if (!best.isEmpty()) return best;
    const QSize size = least.boundedTo(screen.size());
    return QRect(PlaceBeside(mainFrame, graph, size, screen), size);
}

}  // namespace Study
