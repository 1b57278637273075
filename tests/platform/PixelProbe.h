#pragma once

// Reading a bitmap back in the tests: which device pixels differ from a
// background colour, and whether they form one solid rectangle.

#include <QColor>
#include <QImage>
#include <QRect>

namespace PixelProbe {

// The bounding box, in device pixels, of the pixels that are not background.
QRect ChangedArea(const QImage& image, QColor background);

// The number of pixels inside area that have exactly the given colour.
int CountOf(const QImage& image, QRect area, QColor color);

// A logical rectangle in device pixels at the image's density.
QRect ToDevice(const QImage& image, QRect logical);

}  // namespace PixelProbe
