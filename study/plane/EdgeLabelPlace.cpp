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

// Where a label of `size` stands beside a line at `at`, between `low` and
// `high`: after the line where it fits, else before it, else over it.
double Beside(double at, double size, double low, double high) {
    const double after = at + kGap, before = at - kGap - size;
    const double place = after + size <= high ? after : before >= low ? before : at - size / 2;
    return Within(place, size, low, high);
}

// The first of the boxes that covers none taken, else the first.
QRectF FirstFree(const std::vector<QRectF>& boxes, const std::vector<QRectF>& taken) {
    for (const QRectF& box : boxes)
        if (std::none_of(taken.begin(), taken.end(),
                         [&](const QRectF& other) { return other.intersects(box); }))
            return box;
    return boxes.front();
}

}  // namespace

QRectF VerticalEdgeLabelBox(const QRectF& picture, double x, const QSizeF& label,
                            const std::vector<QRectF>& taken) {
    const double left = Beside(x, label.width(), picture.left(), picture.right());
    return FirstFree({QRectF(QPointF(left, picture.top() + kGap), label),
                      QRectF(QPointF(left, picture.bottom() - kGap - label.height()), label)},
                     taken);
}

QRectF HorizontalEdgeLabelBox(const QRectF& picture, double y, const QSizeF& label,
                              const std::vector<QRectF>& taken) {
    // Above the line first: the label reads as standing on it.
    const double above = y - kGap - label.height();
    const double top =
        above >= picture.top() ? above : Beside(y, label.height(), picture.top(), picture.bottom());
    return FirstFree({QRectF(QPointF(picture.left() + kGap, top), label),
                      QRectF(QPointF(picture.right() - kGap - label.width(), top), label)},
                     taken);
}

}  // namespace Study
