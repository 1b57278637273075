#pragma once

// Reading a picture back in the tests: where it differs from a background,
// and how many of its pixels have a colour.

#include <QColor>
#include <QImage>
#include <QRect>

namespace PixelProbe {

// The bounding box, in device pixels, of the pixels that are not background.
QRect ChangedArea(const QImage& image, QColor background);

// The number of pixels with exactly the given colour, inside area or in the
// whole image.
int CountOf(const QImage& image, QRect area, QColor colour);
int CountOf(const QImage& image, QColor colour);

// Whether every pixel inside area has exactly the given colour.
bool AllOf(const QImage& image, QRect area, QColor colour);

// A logical rectangle in device pixels at the image's density.
QRect ToDevice(const QImage& image, QRect logical);

}  // namespace PixelProbe
