#pragma once

// The fonts of the window and of a new canvas: a proportional Japanese face at
// a character height in pixels.

#include <QFont>
#include <QStringList>

namespace Platform {

// Screen resolution the window's point sizes refer to.
inline constexpr int kScreenPixelsPerInch = 96;

// The faces, in order of preference: the Japanese system face where it is
// installed, else a free face with the same proportional Japanese glyphs.
QStringList FormFontFamilies();

// A character height in pixels for a size in points at 96 pixels per inch,
// rounded to the nearest pixel (9 points give 12 pixels, 12 points 16).
int PointsToPixels(int points);

// The form's font of the given character height (the sign is ignored: −12 and
// 12 both mean 12 pixels) and weight.
QFont FormFont(int height, QFont::Weight weight = QFont::Normal);

// The form's fields were sized for the Japanese system face, whose digits are
// half as wide as its characters are high. The font with any wider digits
// condensed to that width, so that numbers fill their fields as designed.
QFont WithDesignedDigitWidth(QFont font);

}  // namespace Platform
