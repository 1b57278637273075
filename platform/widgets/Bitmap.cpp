/*
 * Creates a white image sized in device pixels from a logical size and density.
 */
#include "Bitmap.h"

#include <algorithm>
#include <cmath>

namespace Platform {

QImage MakeBitmap(int width, int height, qreal devicePixelRatio) {
    if (width <= 0 || height <= 0) return QImage();
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // 1 pixel at ratio 0.4 rounds to 0; the minimum of 1 avoids a null image.
    const int deviceWidth = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int deviceHeight = std::max(1, static_cast<int>(std::lround(height * ratio)));
    QImage image(deviceWidth, deviceHeight, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage starts with uninitialised pixels.
    image.fill(Qt::white);
    return image;
}

}  // namespace Platform
