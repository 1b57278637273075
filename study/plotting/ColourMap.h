#pragma once

// The plane's colour map: 256 colours over the noise range [0, 1], from a dark
// blue-violet to a light yellow, with the lightness (CIELAB L*) rising in even
// steps so that equal steps of value look like equal steps of colour.

#include <QRgb>
#include <cstdint>
#include <span>

namespace Study {

inline constexpr int kColourCount = 256;

// The 255 ascending boundaries k / 256 between the colours: a value takes the
// colour numbered by how many boundaries lie at or below it.
std::span<const double> ColourBoundaries();

// The colour of a bin (0 to 255).
QRgb BinColour(std::uint16_t bin);

// The colour a value takes.
QRgb ValueColour(double value);

}  // namespace Study

namespace Study {

// The diverging map of differences: blue below 0, white at 0, red above, with
// the lightness falling evenly from the middle to each end. `s` runs from -1
// to 1; values outside are taken as the nearer end.
QRgb DivergingColour(double s);

// The colour of `value` on a map that spans low to high in kColourCount equal
// steps (the sequential map, or the diverging one).
QRgb SpanColour(double value, double low, double high, bool diverging);
// The step of that map a value takes, 0 to kColourCount - 1.
int SpanBin(double value, double low, double high);

}  // namespace Study
