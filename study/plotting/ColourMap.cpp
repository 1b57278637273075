#include "ColourMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Study {

namespace {

// Lightness and hue of the two ends; the chroma is as much as sRGB allows up
// to kChroma at each lightness and hue.
constexpr double kDarkLightness = 18.0;
constexpr double kLightLightness = 94.0;
constexpr double kDarkHue = 300.0;  // degrees: blue-violet
constexpr double kLightHue = 95.0;  // yellow, reached through blue, teal and green
constexpr double kChroma = 48.0;

// D65 white point of CIELAB.
constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;

double LabInverse(double f) {
    constexpr double delta = 6.0 / 29.0;
    return f > delta ? f * f * f : 3 * delta * delta * (f - 4.0 / 29.0);
}

double Encoded(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// sRGB channels in [0, 1] of a CIELAB colour, or false outside the gamut.
bool LabToRgb(double lightness, double a, double b, std::array<double, 3>& rgb) {
    const double fy = (lightness + 16) / 116;
    const double x = kWhiteX * LabInverse(fy + a / 500);
    const double y = kWhiteY * LabInverse(fy);
    const double z = kWhiteZ * LabInverse(fy - b / 200);
    const double linear[3] = {3.2406 * x - 1.5372 * y - 0.4986 * z,
                              -0.9689 * x + 1.8758 * y + 0.0415 * z,
                              0.0557 * x - 0.2040 * y + 1.0570 * z};
    for (const double channel : linear)
        if (channel < 0 || channel > 1) return false;
    for (int i = 0; i < 3; ++i) rgb[i] = Encoded(linear[i]);
    return true;
}

QRgb MapColour(int index) {
    const double s = static_cast<double>(index) / (kColourCount - 1);
    const double lightness = kDarkLightness + s * (kLightLightness - kDarkLightness);
    const double hue = (kDarkHue + s * (kLightHue - kDarkHue)) * std::numbers::pi / 180;
    // Less chroma where the full amount leaves the gamut; the grey of the
    // same lightness always fits.
    std::array<double, 3> rgb{};
    LabToRgb(lightness, 0, 0, rgb);
    for (double chroma = kChroma; chroma > 0; chroma -= 0.5)
        if (LabToRgb(lightness, chroma * std::cos(hue), chroma * std::sin(hue), rgb)) break;
    const auto channel = [&](int i) {
        return std::clamp(static_cast<int>(std::lround(rgb[i] * 255)), 0, 255);
    };
    return qRgb(channel(0), channel(1), channel(2));
}

// The diverging map: from the white middle, lightness falls to kFarLightness
// at either end while the chroma grows, blue below zero and red above.
constexpr double kMiddleLightness = 97.0;
constexpr double kFarLightness = 38.0;
constexpr double kBelowHue = 285.0;  // degrees: blue
constexpr double kAboveHue = 40.0;   // red
constexpr double kFarChroma = 70.0;

QRgb LabColour(double lightness, double chroma, double hueDegrees) {
    const double hue = hueDegrees * std::numbers::pi / 180;
    std::array<double, 3> rgb{};
    LabToRgb(lightness, 0, 0, rgb);
    for (double c = chroma; c > 0; c -= 0.5)
        if (LabToRgb(lightness, c * std::cos(hue), c * std::sin(hue), rgb)) break;
    const auto channel = [&](int i) {
        return std::clamp(static_cast<int>(std::lround(rgb[i] * 255)), 0, 255);
    };
    return qRgb(channel(0), channel(1), channel(2));
}

QRgb DivergingMapColour(int index) {
    const double s = 2.0 * index / (kColourCount - 1) - 1;
    const double m = std::fabs(s);
    return LabColour(kMiddleLightness + m * (kFarLightness - kMiddleLightness), m * kFarChroma,
                     s < 0 ? kBelowHue : kAboveHue);
}

struct Map {
    std::array<double, kColourCount - 1> boundaries;
    std::array<QRgb, kColourCount> colours;
    std::array<QRgb, kColourCount> diverging;
    Map() {
        for (int i = 0; i < kColourCount; ++i) diverging[i] = DivergingMapColour(i);
        for (int k = 1; k < kColourCount; ++k)
            boundaries[k - 1] = static_cast<double>(k) / kColourCount;
        for (int i = 0; i < kColourCount; ++i) colours[i] = MapColour(i);
    }
};

const Map& TheMap() {
    static const Map map;
    return map;
}

}  // namespace

std::span<const double> ColourBoundaries() {
    return TheMap().boundaries;
}

QRgb BinColour(std::uint16_t bin) {
    return TheMap().colours[std::min<int>(bin, kColourCount - 1)];
}

QRgb ValueColour(double value) {
    const auto boundaries = ColourBoundaries();
    return BinColour(static_cast<std::uint16_t>(
        std::upper_bound(boundaries.begin(), boundaries.end(), value) - boundaries.begin()));
}

QRgb DivergingColour(double s) {
    const double place = (std::clamp(s, -1.0, 1.0) + 1) / 2 * kColourCount;
    return TheMap().diverging[std::clamp(static_cast<int>(place), 0, kColourCount - 1)];
}

int SpanBin(double value, double low, double high) {
    const double s = high > low ? (value - low) / (high - low) : 0.5;
    return std::clamp(static_cast<int>(std::floor(s * kColourCount)), 0, kColourCount - 1);
}

QRgb SpanColour(double value, double low, double high, bool diverging) {
    const int index = SpanBin(value, low, high);
    return diverging ? TheMap().diverging[index] : TheMap().colours[index];
}

}  // namespace Study
