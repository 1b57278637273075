#pragma once

// The window's texts, size and colours as designed, shared by the code that
// builds and runs the window and by its tests.

#include <QColor>
#include <QString>

namespace Frame {

// The window's title at start, and the application's title on its boxes.
inline const QString kTitle = QStringLiteral("Perlin Noise");

// The caption before the value at the point, for the plain noise and for the
// octave sum ("octaves" ticked).
inline const QString kNoiseCaption = QStringLiteral("           noise(x, y, z) =");
inline const QString kOctavesCaption = QStringLiteral("opnoise(5, 0.5, x, y, z) =");

// The client area that the window takes when it is first shown.
inline constexpr int kClientWidth = 672;
inline constexpr int kClientHeight = 512;

// The colours of the frame, the axes and the three curves.
inline constexpr QColor clBlack(0, 0, 0);
inline constexpr QColor clWhite(255, 255, 255);
inline constexpr QColor clRed(255, 0, 0);
inline constexpr QColor clGreen(0, 128, 0);
inline constexpr QColor clBlue(0, 0, 255);

}  // namespace Frame
