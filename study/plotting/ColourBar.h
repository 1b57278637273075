#pragma once

// The colour bar beside the plane: the map from the lowest colour at the
// bottom to the highest at the top, its values on a round-tick axis, a caption
// above saying whether the range is fixed or fitted to the samples shown, and
// the shown samples' lowest (▽) and highest (▲) marked on it.

#include <QFontMetrics>
#include <QRectF>
#include <vector>

class QPainter;

namespace Study {

struct ColourBarSpec {
    double low = 0.0, high = 1.0;  // the values at the bottom and the top
    bool diverging = false;
    bool fitted = false;
    std::vector<double> lows, highs;  // the marks
};

// The width the bar needs with its labels.
int ColourBarWidth(const QFontMetrics& metrics);

// Draws the bar into `bar` (the coloured strip itself); the caption goes
// above it, the labels right of it.
void DrawColourBar(QPainter& painter, const QRectF& bar, const ColourBarSpec& spec);

}  // namespace Study
