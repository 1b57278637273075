#pragma once

// Which of the integer ticks of the horizontal axis have to be drawn so that
// the picture equals the one of drawing every integer from first to last.
//
// The axis carries a tick and a label for every integer between the rounded
// Left and Right, so a wide frame asks for millions of them. Most of them lie
// outside the bitmap or are overdrawn by a later one: a tick whose successor
// lands on the same column draws the same pixels, and a label whose box has
// the same top-left pixel as a later label's box that is at least as wide is
// covered by it (the canvas clips text to its box and fills the box first).
// The plan keeps only the rest, found per pixel column by searching the
// mapping, so its size is bounded by the bitmap's width whatever the frame.

#include <cstdint>
#include <functional>
#include <vector>

namespace Frame {

struct TickGeometry {
    // Pixel column of the tick of n, and of the top-left corner of its label;
    // both non-decreasing in n.
    std::function<std::int64_t(std::int64_t)> tickColumn;
    std::function<std::int64_t(std::int64_t)> labelColumn;
    // Width in pixels of the label's box. Labels of the same sign and number of
    // digits are taken to be equally wide (the digits of a font share one
    // advance).
    std::function<int(std::int64_t)> labelWidth;
    int pixelWidth = 0;     // columns 0 .. pixelWidth - 1 are the bitmap
    int penWidth = 0;       // a tick may reach this far beside its column
    int maxLabelWidth = 0;  // no label box is wider
};

struct TickPlan {
    // Ascending; the picture is drawn by visiting the union of both in
    // ascending order, the tick of n before the label of n.
    std::vector<std::int64_t> ticks;
    std::vector<std::int64_t> labels;
};

// The plan for the integers first .. last (nothing when last < first).
TickPlan PlanTicks(std::int64_t first, std::int64_t last, const TickGeometry& geometry);

// The last integer of n's run of labels with the same sign and number of
// digits (for example 99 for 42, -10 for -57, -1 for -5).
std::int64_t LastOfDigitClass(std::int64_t n);

}  // namespace Frame
