#pragma once

// The colour bar beside the plane: the map from the lowest colour at the
// bottom to the highest at the top, its values on a round-tick axis, a caption
// above saying whether the range is fixed or fitted to the samples shown, and
// each picture's lowest and highest sample marked on it.

#include <QFontMetrics>
#include <QRectF>
#include <vector>

class QPainter;

namespace Study {

struct BarMark {
    double value = 0.0;
    bool low = true;     // a lowest (▼ ▽) or a highest (▲ △)
    bool filled = true;  // the 2002 picture's (or the difference's), else 1985's
};

struct ColourBarSpec {
    double low = 0.0, high = 1.0;  // the values at the bottom and the top
    bool diverging = false;
    // Grey from black to white: a relief's brightness, captioned "n·l".
    bool grey = false;
    bool fitted = false;
    std::vector<BarMark> marks;
};

// The width the bar needs with its labels.
int ColourBarWidth(const QFontMetrics& metrics);

// Draws the bar into `bar` (the coloured strip itself); the caption goes
// above it, the labels right of it.
void DrawColourBar(QPainter& painter, const QRectF& bar, const ColourBarSpec& spec);

}  // namespace Study
