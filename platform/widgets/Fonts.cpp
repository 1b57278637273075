/*
 * Turns point sizes and signed heights into pixel sizes and condenses fonts whose digits are too
 * wide. The digit check reads pixelSize(), which is -1 for a font sized in points, so its input
 * must be sized in pixels.
 */
#include "Fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Platform {

QStringList FormFontFamilies() {
    return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")};
}

int PointsToPixels(int points) {
    constexpr int kPointsPerInch = 72;
    const long long scaled = std::llabs(points) * kScreenPixelsPerInch;
    // Adding half the divisor rounds to nearest: 10 points give (960 + 36) / 72 = 13.
    const long long pixels = (scaled + kPointsPerInch / 2) / kPointsPerInch;
    return static_cast<int>(std::min<long long>(pixels, std::numeric_limits<int>::max()));
}

QFont FormFont(int height, QFont::Weight weight) {
    QFont font;
    font.setFamilies(FormFontFamilies());
    // Qt refuses a pixel size below one; a zero height still gets a legible font.
    font.setPixelSize(static_cast<int>(
        std::clamp<long long>(std::llabs(height), 1, std::numeric_limits<int>::max())));
    font.setWeight(weight);
    return font;
}

QFont WithDesignedDigitWidth(QFont font) {
    // Measuring unstretched gives an already condensed font the same result again.
    font.setStretch(QFont::Unstretched);
    const QFontMetricsF metrics(font);
    qreal widestDigit = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QLatin1Char(digit)));
    const qreal designedDigit = font.pixelSize() / 2.0;
    // At 12 pixels, digits 7 wide get floor(600 / 7) = 85 percent.
    if (widestDigit > designedDigit)
        font.setStretch(static_cast<int>(std::floor(100 * designedDigit / widestDigit)));
    return font;
}

}  // namespace Platform
