/*
 * Compares pixels by exact RGB value in plain scans of the image. Areas are in device pixels, so a
 * caller with logical coordinates passes them through ToDevice first.
 */
#include "PixelProbe.h"

#include <cmath>

namespace PixelProbe {

QRect ChangedArea(const QImage& image, QColor background) {
    // Starts null and stays null when nothing differs, which callers test with isNull.
    QRect area;
    const QRgb back = background.rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != back) area |= QRect(x, y, 1, 1);
    return area;
}

int CountOf(const QImage& image, QRect area, QColor colour) {
    int count = 0;
    const QRgb wanted = colour.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && image.pixel(x, y) == wanted) ++count;
    return count;
}

int CountOf(const QImage& image, QColor colour) {
    return CountOf(image, image.rect(), colour);
}

bool AllOf(const QImage& image, QRect area, QColor colour) {
    // Pixels of area outside the image are not counted, so they make this false; a null area gives
    // 0 == 0, true.
    return CountOf(image, area, colour) == area.width() * area.height();
}

QRect ToDevice(const QImage& image, QRect logical) {
    const int ratio = static_cast<int>(std::lround(image.devicePixelRatio()));
    return QRect(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                 logical.height() * ratio);
}

}  // namespace PixelProbe
