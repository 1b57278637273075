#pragma once

// A drawing surface over a bitmap, in the bitmap's logical pixels: a pen
// (colour, width, mode, style) with a current position, a brush, and a font.
// Coordinates are logical pixels; on a high-density screen the bitmap holds
// devicePixelRatio device pixels per logical pixel and everything is drawn at
// that density.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <memory>
#include <string_view>

#include "TPoint.h"

namespace Platform {

enum class PenMode { Copy };  // the pen's colour replaces the pixels it covers
enum class PenStyle { Solid };
enum class BrushStyle { Solid, Clear };

struct FontStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontStyles&, const FontStyles&) = default;
};

class Canvas {
  public:
    // Draws on image, which must outlive the canvas. A new canvas has the
    // defaults: black solid pen one pixel wide in copy mode, white solid
    // brush, the default font (9 points regular, window-text colour).
    explicit Canvas(QImage& image);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void SetPenColor(const QColor& color);
    void SetPenWidth(int pixels);
    void SetPenMode(PenMode mode);
    void SetPenStyle(PenStyle style);
    void SetBrushColor(const QColor& color);
    void SetBrushStyle(BrushStyle style);
    // Points at 96 pixels per inch: 12 points is a character height of 16 pixels.
    void SetFontSize(int points);
    void SetFontStyle(FontStyles styles);

    QColor PenColor() const;
    int PenWidth() const;
    QColor BrushColor() const;
    int FontSize() const;
    FontStyles FontStyle() const;
    // The font text is drawn in: face, pixel size and style.
    const QFont& Font() const;
    TPoint PenPos() const;

    // Moves the pen position; draws nothing.
    void MoveTo(TPoint p);
    // Draws a straight line in the current pen from the pen position to p,
    // which becomes the pen position. Any 32-bit coordinates are accepted; the
    // line is clipped to the bitmap.
    void LineTo(TPoint p);
    // Draws text with the top-left corner of its box on p, in the current font;
    // with a solid brush the box is first filled with the brush colour. The box
    // is the text's advance width by the font's full height, and nothing
    // outside it changes. The pen position stays where it was.
    void TextOut(TPoint p, std::string_view utf8Text);
    // The size of the box TextOut would fill for text in the current font.
    QSize TextExtent(std::string_view utf8Text) const;
    // Fills the rectangle from topLeft to bottomRight (both exclusive at the
    // right and bottom) with the brush.
    void FillRect(TPoint topLeft, TPoint bottomRightExclusive);

    // Ends any pending painting so that the image can be read or shown.
    void Flush();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Platform
