#include "EdgeLabelPlace.h"

#include <algorithm>

namespace Study {

namespace {

// The label's distance from its line and from the picture's edge.
constexpr double kGap = 2;

// Moved into [low, high - size] where it fits, else to low.
double Within(double at, double size, double low, double high) {
    return std::max(low, std::min(at, high - size));
}

}  // namespace

QRectF VerticalEdgeLabelBox(const QRectF& picture, double x, const QSizeF& label) {
    const double right = x + kGap;
    const double left = x - kGap - label.width();
    const bool fitsRight = right + label.width() <= picture.right();
    // Where neither side holds it, whole across the line.
    const double at = fitsRight ? right : left >= picture.left() ? left : x - label.width() / 2;
    return QRectF(
        QPointF(Within(at, label.width(), picture.left(), picture.right()), picture.top() + kGap),
        label);
}

QRectF HorizontalEdgeLabelBox(const QRectF& picture, double y, const QSizeF& label) {
    const double above = y - kGap - label.height();
    const bool fitsAbove = above >= picture.top();
    const double below = y + kGap;
    const double at = fitsAbove                                    ? above
                      : below + label.height() <= picture.bottom() ? below
                                                                   : y - label.height() / 2;
    return QRectF(
        QPointF(picture.left() + kGap, Within(at, label.height(), picture.top(), picture.bottom())),
        label);
}

}  // namespace Study
