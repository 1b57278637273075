#include "Canvas.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPen>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <optional>

#include "Extended.h"
#include "Fonts.h"

namespace Platform {

namespace {

constexpr int kDefaultFontPoints = 9;

// A colour as the classic canvas knows it: no transparency, so that drawing
// always replaces the pixels it covers.
QColor Opaque(QColor color) {
    color.setAlpha(255);
    return color;
}

// Cuts the segment (x0, y0)–(x1, y1) to the part inside the closed rectangle
// [left, right] × [top, bottom]; false when no part lies inside. Parametric
// clipping with a 64-bit significand: the 32-bit endpoints are exact and the
// cut points lie within a ten-millionth of a pixel of the true line, far below
// what the rasterizer resolves.
bool ClipSegment(Extended& x0, Extended& y0, Extended& x1, Extended& y1, Extended left,
                 Extended top, Extended right, Extended bottom) {
    const Extended dx = x1 - x0;
    const Extended dy = y1 - y0;
    Extended enter = 0;
    Extended leave = 1;
    // Keeps the parameters t with p·t ≤ q.
    auto keep = [&](Extended p, Extended q) {
        if (p == 0) return q >= 0;
        const Extended t = q / p;
        if (p < 0) {
            if (t > leave) return false;
            enter = std::max(enter, t);
        } else {
            if (t < enter) return false;
            leave = std::min(leave, t);
        }
        return true;
    };
    if (!keep(-dx, x0 - left) || !keep(dx, right - x0) || !keep(-dy, y0 - top) ||
        !keep(dy, bottom - y0))
        return false;
    const Extended startX = x0;
    const Extended startY = y0;
    if (leave < 1) {
        x1 = startX + leave * dx;
        y1 = startY + leave * dy;
    }
    if (enter > 0) {
        x0 = startX + enter * dx;
        y0 = startY + enter * dy;
    }
    return true;
}

}  // namespace

struct Canvas::State {
    explicit State(QImage& target) : image(target) {}

    QImage& image;
    QPainter painter;
    // What the painter currently holds; reset whenever a setting changes.
    bool painterPenCurrent = false;
    bool painterFontCurrent = false;

    QColor penColor = Qt::black;
    int penWidth = 1;
    PenMode penMode = PenMode::Copy;
    PenStyle penStyle = PenStyle::Solid;
    QColor brushColor = Qt::white;
    BrushStyle brushStyle = BrushStyle::Solid;
    QColor fontColor = Qt::black;
    int fontPoints = kDefaultFontPoints;
    FontStyles fontStyles;
    QFont font;
    std::optional<QFontMetrics> fontMetrics;
    TPoint penPos;

    bool HasPixels() const { return !image.isNull(); }
    QSizeF LogicalSize() const { return image.deviceIndependentSize(); }

    QPainter& Painter() {
        if (!painter.isActive()) {
            painter.begin(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painterPenCurrent = false;
            painterFontCurrent = false;
        }
        return painter;
    }

    void ApplyPen() {
        if (painterPenCurrent) return;
        // A one-pixel pen ends before its last pixel, as classic lines do; wider
        // pens reach half their width beyond both ends, so the segments of a
        // polyline meet without notches.
        const Qt::PenCapStyle cap = penWidth > 1 ? Qt::SquareCap : Qt::FlatCap;
        QPen pen(penColor, std::max(1, penWidth), Qt::SolidLine, cap, Qt::MiterJoin);
        pen.setCosmetic(false);
        painter.setPen(pen);
        painterPenCurrent = true;
    }

    void ApplyFont() {
        if (painterFontCurrent) return;
        painter.setFont(font);
        painterFontCurrent = true;
    }

    void RebuildFont() {
        font = FormFont(PointsToPixels(fontPoints), fontStyles.bold ? QFont::Bold : QFont::Normal);
        font.setItalic(fontStyles.italic);
        font.setUnderline(fontStyles.underline);
        font.setStrikeOut(fontStyles.strikeOut);
        fontMetrics.emplace(font, &image);
        painterFontCurrent = false;
    }
};

Canvas::Canvas(QImage& image) : state_(std::make_unique<State>(image)) {
    state_->RebuildFont();
}

Canvas::~Canvas() {
    Flush();
}

void Canvas::SetPenColor(const QColor& color) {
    state_->penColor = Opaque(color);
    state_->painterPenCurrent = false;
}

void Canvas::SetPenWidth(int pixels) {
    state_->penWidth = pixels;
    state_->painterPenCurrent = false;
}

void Canvas::SetPenMode(PenMode mode) {
    state_->penMode = mode;
}

void Canvas::SetPenStyle(PenStyle style) {
    state_->penStyle = style;
}

void Canvas::SetBrushColor(const QColor& color) {
    state_->brushColor = Opaque(color);
}

void Canvas::SetBrushStyle(BrushStyle style) {
    state_->brushStyle = style;
}

void Canvas::SetFontSize(int points) {
    if (points == state_->fontPoints) return;
    state_->fontPoints = points;
    state_->RebuildFont();
}

void Canvas::SetFontStyle(FontStyles styles) {
    if (styles == state_->fontStyles) return;
    state_->fontStyles = styles;
    state_->RebuildFont();
}

QColor Canvas::PenColor() const {
    return state_->penColor;
}
int Canvas::PenWidth() const {
    return state_->penWidth;
}
QColor Canvas::BrushColor() const {
    return state_->brushColor;
}
int Canvas::FontSize() const {
    return state_->fontPoints;
}
FontStyles Canvas::FontStyle() const {
    return state_->fontStyles;
}
const QFont& Canvas::Font() const {
    return state_->font;
}
TPoint Canvas::PenPos() const {
    return state_->penPos;
}

void Canvas::MoveTo(TPoint p) {
    state_->penPos = p;
}

void Canvas::LineTo(TPoint p) {
    State& s = *state_;
    const TPoint from = s.penPos;
    s.penPos = p;
    if (!s.HasPixels()) return;

    // Clipping here keeps the painter's fixed-point rasterizer on small
    // coordinates. The margin of a pen width and a pixel keeps the caps of a
    // cut end outside the bitmap, so the visible pixels are those of the whole
    // line.
    const QSizeF size = s.LogicalSize();
    const Extended margin = static_cast<Extended>(std::max(1, s.penWidth)) + 1;
    Extended x0 = from.X, y0 = from.Y, x1 = p.X, y1 = p.Y;
    if (!ClipSegment(x0, y0, x1, y1, -margin, -margin, size.width() + margin,
                     size.height() + margin))
        return;

    QLineF line(static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1),
                static_cast<double>(y1));
    // An odd width centred on a pixel boundary covers whole pixels only at one
    // device pixel per pixel; at higher densities it is moved half a pixel
    // across its direction onto the row or column it covers at density one.
    if (s.image.devicePixelRatio() != 1.0 && std::max(1, s.penWidth) % 2 == 1) {
        const bool flat = std::abs(line.dx()) >= std::abs(line.dy());
        line.translate(flat ? 0.0 : 0.5, flat ? 0.5 : 0.0);
    }
    QPainter& painter = s.Painter();
    s.ApplyPen();
    painter.drawLine(line);
}

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QSize Canvas::TextExtent(std::string_view utf8Text) const {
    const QFontMetrics& metrics = *state_->fontMetrics;
    return QSize(metrics.horizontalAdvance(FromUtf8(utf8Text)), metrics.height());
}

void Canvas::TextOut(TPoint p, std::string_view utf8Text) {
    State& s = *state_;
    if (!s.HasPixels()) return;
    const QString text = FromUtf8(utf8Text);
    const QFontMetrics& metrics = *s.fontMetrics;
    const long long width = metrics.horizontalAdvance(text);
    const long long height = metrics.height();
    const QSizeF size = s.LogicalSize();
    if (width <= 0 || p.X >= size.width() || p.Y >= size.height() || p.X + width <= 0 ||
        p.Y + height <= 0)
        return;

    const QRect box(p.X, p.Y, static_cast<int>(width), static_cast<int>(height));
    QPainter& painter = s.Painter();
    if (s.brushStyle == BrushStyle::Solid) painter.fillRect(box, s.brushColor);
    s.ApplyFont();
    painter.setPen(s.fontColor);
    s.painterPenCurrent = false;
    painter.save();
    painter.setClipRect(box);
    painter.drawText(QPointF(p.X, p.Y + metrics.ascent()), text);
    painter.restore();
}

void Canvas::FillRect(TPoint topLeft, TPoint bottomRightExclusive) {
    State& s = *state_;
    if (!s.HasPixels() || s.brushStyle == BrushStyle::Clear) return;
    const QSizeF size = s.LogicalSize();
    const long long width = static_cast<long long>(std::ceil(size.width()));
    const long long height = static_cast<long long>(std::ceil(size.height()));
    const long long left = std::clamp<long long>(topLeft.X, 0, width);
    const long long top = std::clamp<long long>(topLeft.Y, 0, height);
    const long long right = std::clamp<long long>(bottomRightExclusive.X, 0, width);
    const long long bottom = std::clamp<long long>(bottomRightExclusive.Y, 0, height);
    if (right <= left || bottom <= top) return;
    s.Painter().fillRect(QRect(static_cast<int>(left), static_cast<int>(top),
                               static_cast<int>(right - left), static_cast<int>(bottom - top)),
                         s.brushColor);
}

void Canvas::Flush() {
    if (state_->painter.isActive()) state_->painter.end();
}

}  // namespace Platform
