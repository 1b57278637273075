#pragma once

#include <QImage>

namespace Platform {

// A new white bitmap of width × height logical pixels at the given density:
// it holds round(width · ratio) × round(height · ratio) device pixels. A size
// of zero or less gives an empty bitmap, on which drawing does nothing.
QImage MakeBitmap(int width, int height, qreal devicePixelRatio);

}  // namespace Platform
