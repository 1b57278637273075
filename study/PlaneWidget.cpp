/*
 * Draws the pictures of a plane and turns mouse, wheel and keys into changes of the view. Each
 * change of the view, plane, versions or drawn point goes through Request, which repaints at once
 * and hands a coarse request to the computation; OnFinished later swaps in the result. Painting
 * therefore works with two views: the current one in view_ and the one the shown result was
 * computed for, and places the old picture inside the new view until its successor arrives. Sizes
 * of the view are in device pixels, those of the widget in logical pixels, and Density converts
 * between them.
 */
#include "PlaneWidget.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "ColourMap.h"
#include "FieldNumbers.h"
#include "WindowDesign.h"

namespace Study {

namespace {

constexpr int kMargin = 6;
constexpr int kTitleHeight = 18;
constexpr int kBarWidth = 16;
constexpr int kBarLabelWidth = 40;
// Request asks for this stride, while FullRequest keeps stride 1.
constexpr int kCoarseStride = 4;
constexpr double kZoomPerNotch = 1.25;  // one wheel notch (120 eighths of a degree)

// Indexed by an Axis cast to int, so the order here has to follow the order of that enumeration.
const QColor kSliceColours[] = {Frame::clRed, Frame::clGreen, Frame::clBlue};

QString Fixed17(double value) {
    return Frame::FixedText(value, 17);
}

// The coordinate as the main window's fields would hold it.
double AsWritten(double value) {
    // Writing the number and reading it back rounds it to what the text can hold; if that throws,
    // the unrounded value is used.
    try {
        return Frame::FieldNumber(Frame::GeneralText(value));
    } catch (const std::exception&) {
        return value;
    }
}

Function FunctionOf(const Frame::DrawnView& drawn) {
    return drawn.octaves ? Function::OctaveNoise : Function::Noise;
}

// Marks a place with a triangle: pointing down at a lowest, up at a highest.
void DrawExtremeMark(QPainter& painter, QPointF at, bool low) {
    // The tip sits on the place itself. y grows downward, so -7 puts the base above the tip and
    // the triangle points down.
    const double d = low ? -7 : 7;
    const QPolygonF triangle{at, at + QPointF(-5, d), at + QPointF(5, d)};
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(low ? QColor(Qt::white) : QColor(Qt::black));
    painter.drawPolygon(triangle);
    painter.setPen(QPen(low ? Qt::black : Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
}

// The map as a column of its colours, 1 at the top, drawn stretched over the
// bar without smoothing.
const QImage& ColourBarImage() {
    // Built on the first call and kept, so the returned reference stays valid between paints.
    static const QImage bar = [] {
        QImage image(1, kColourCount, QImage::Format_RGB32);
        // Image rows count from the top, so bin 0 goes to the last row and the highest bin to row
        // 0.
        for (int bin = 0; bin < kColourCount; ++bin)
            image.setPixel(0, kColourCount - 1 - bin, BinColour(static_cast<std::uint16_t>(bin)));
        return image;
    }();
    return bar;
}

}  // namespace

// Mouse tracking delivers moves without a pressed button, which the hover read-out needs, and
// strong focus lets the arrow and zoom keys arrive by Tab as well as by click.
PlaneWidget::PlaneWidget(QThreadPool* pool, QWidget* parent)
    : QWidget(parent), computation_(pool, this) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("plane through the point"));
    setAccessibleDescription(QStringLiteral(
        "drag or arrow keys to pan, wheel or plus and minus to zoom, double-click to move the "
        "main window's point there"));
    connect(&computation_, &PlaneComputation::Finished, this, &PlaneWidget::OnFinished);
}

// At least 1 even without versions, so PictureRect can divide by it and the layout keeps one
// frame.
int PlaneWidget::PictureCount() const {
    return std::max<int>(1, static_cast<int>(versions_.size()));
}

// Device pixels per logical pixel. It can be fractional, such as 1.5, which is why sizes derived
// from it are rounded.
double PlaneWidget::Density() const {
    return devicePixelRatioF();
}

// Shares the width left of the colour bar equally. A widget 360 by 240 with two versions leaves
// 360 - 12 - 16 - 40 - 6 = 286, so each picture is (286 - 6) / 2 = 140 wide, at x = 6 and x = 152,
// and 240 - 18 - 12 = 210 high. The lower limit of 1 keeps a tiny widget from giving an empty or
// negative rectangle.
QRect PlaneWidget::PictureRect(int index) const {
    const int n = PictureCount();
    const int available = width() - 2 * kMargin - kBarWidth - kBarLabelWidth - kMargin;
    const int each = std::max(1, (available - (n - 1) * kMargin) / n);
    const int height = std::max(1, this->height() - kTitleHeight - 2 * kMargin);
    return QRect(kMargin + index * (each + kMargin), kMargin + kTitleHeight, each, height);
}

// Picture 0 can stand for all of them because PictureRect gives each the same size. Before there
// is a view, the range 0 to 1 serves as a placeholder.
void PlaneWidget::FitViewToSize() {
    const QRect picture = PictureRect(0);
    const int w = static_cast<int>(std::lround(picture.width() * Density()));
    const int h = static_cast<int>(std::lround(picture.height() * Density()));
    view_ = view_.width > 0 ? view_.Resized(w, h) : PlaneView::Fitted(0, 1, w, h);
}

void PlaneWidget::Follow(const Frame::DrawnView& drawn) {
    // Only a changed left or right edge counts as a new frame. A draw that moves just the point or
    // switches the function keeps the user's pan and zoom.
    const bool newFrame = !hasDrawn_ || drawn.left != drawn_.left || drawn.right != drawn_.right;
    drawn_ = drawn;
    hasDrawn_ = true;
    if (newFrame)
        ResetView();
    else
        Request();
}

void PlaneWidget::SetPlane(Plane plane) {
    plane_ = plane;
    Request();
}

void PlaneWidget::SetVersions(std::vector<std::int32_t> versions) {
    versions_ = std::move(versions);
    // The number of versions sets the width of each picture: in a widget 360 wide, going from two
    // to one widens it from 140 to 286.
    FitViewToSize();
    Request();
}

void PlaneWidget::ResetView() {
    const QRect picture = PictureRect(0);
    view_ = PlaneView::Fitted(drawn_.left, drawn_.right,
                              static_cast<int>(std::lround(picture.width() * Density())),
                              static_cast<int>(std::lround(picture.height() * Density())));
    Request();
}

// Built from the current state, not from the shown result, so during a drag it can be ahead of the
// picture on screen.
PlaneRequest PlaneWidget::FullRequest() const {
    PlaneRequest request;
    request.function = FunctionOf(drawn_);
    request.versions = versions_;
    request.plane = plane_;
    request.point = Point{drawn_.x, drawn_.y, drawn_.z};
    request.view = view_;
    request.stride = 1;
    return request;
}

void PlaneWidget::Request() {
    update();
    // A hidden widget, or one that has not yet received a draw, starts no computation; the update
    // above only asks for a repaint.
    if (!hasDrawn_ || !isVisible()) return;
    PlaneRequest request = FullRequest();
    request.stride = kCoarseStride;
    computation_.Start(request, true);
}

// A failed result replaces the picture too; RangeText then carries the fault to the listeners.
void PlaneWidget::OnFinished(std::shared_ptr<const PlaneResult> result) {
    shown_ = std::move(result);
    update();
    emit RangeChanged(RangeText());
}

void PlaneWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitViewToSize();
    Request();
}

// Margins, title and colour bar belong to no picture, and there column and row are left unchanged.
// At density 2, a position 10 logical pixels right of the picture's edge is column 20.
int PlaneWidget::PictureAt(QPointF position, double& column, double& row) const {
    for (int i = 0; i < PictureCount(); ++i) {
        const QRect r = PictureRect(i);
        if (!QRectF(r).contains(position)) continue;
        column = (position.x() - r.left()) * Density();
        row = (position.y() - r.top()) * Density();
        return i;
    }
    return -1;
}

std::optional<Point> PlaneWidget::PointUnder(QPointF position) const {
    double column = 0, row = 0;
    if (!hasDrawn_ || PictureAt(position, column, row) < 0) return std::nullopt;
    // Rounding down picks the sample whose pixel lies under the pointer. Passing it through
    // AsWritten makes the evaluated point the same one that the text shows and that a double-click
    // sends.
    const double horizontal = AsWritten(view_.Horizontal(std::floor(column)));
    const double vertical = AsWritten(view_.Vertical(std::floor(row)));
    return PointInPlane(plane_, Point{drawn_.x, drawn_.y, drawn_.z}, horizontal, vertical);
}

QString PlaneWidget::ReadOut(QPointF position) const {
    const std::optional<Point> point = PointUnder(position);
    if (!point) return QString();
    QString text = QStringLiteral("(x, y, z) = (%1, %2, %3)")
                       .arg(Frame::GeneralText(point->x), Frame::GeneralText(point->y),
                            Frame::GeneralText(point->z));
    for (const std::int32_t version : versions_) {
        QString value;
        // The try is inside the loop, so a version that fails shows its reason and the others
        // still show their values.
        try {
            value = Fixed17(Evaluate(FunctionOf(drawn_), version, *point));
        } catch (const std::exception& fault) {
            value = QString::fromUtf8(fault.what());
        }
        text += QStringLiteral("   %1: %2").arg(version).arg(value);
    }
    return text;
}

QString PlaneWidget::RangeText() const {
    if (!shown_) return QString();
    // A fault is reported alone, before the pictures are looked at.
    if (!shown_->fault.isEmpty())
        return QStringLiteral("The plane cannot be computed here: %1").arg(shown_->fault);
    const PlaneRequest& request = shown_->request;
    const Point point = request.point;
    // Uses the view of the shown request, not view_, so the coordinates stay right while a drag
    // has already moved on. The indices go in without the stride, so the range has to count them
    // in samples of the full view.
    const auto at = [&](int column, int row) {
        const Point p = PointInPlane(request.plane, point, request.view.Horizontal(column),
                                     request.view.Vertical(row));
        return QStringLiteral("(%1, %2, %3)")
            .arg(Frame::GeneralText(p.x), Frame::GeneralText(p.y), Frame::GeneralText(p.z));
    };
    QStringList lines{request.stride > 1
                          ? QStringLiteral("Over the coarse samples shown so far (every %1th):")
                                .arg(request.stride)
                          : QStringLiteral("Over the samples shown (not over all of space):")};
    for (const PlanePicture& picture : shown_->pictures)
        lines << QStringLiteral("%1: lowest ▽ %2 at %3, highest ▲ %4 at %5")
                     .arg(picture.version)
                     .arg(Fixed17(picture.range.low),
                          at(picture.range.lowColumn, picture.range.lowRow),
                          Fixed17(picture.range.high),
                          at(picture.range.highColumn, picture.range.highRow));
    return lines.join(QLatin1Char('\n'));
}

void PlaneWidget::paintEvent(QPaintEvent*) {
    // A move to a screen of another density changes the samples a picture
    // needs for its size.
    if (std::lround(PictureRect(0).width() * Density()) != view_.width) {
        // The check above compares rounded widths; once the view is fitted they agree, so the next
        // paint does not ask again.
        FitViewToSize();
        Request();
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const double density = Density();
    const PlaneAxes axes = AxesOf(plane_);
    const Point point{drawn_.x, drawn_.y, drawn_.z};
    for (int i = 0; i < PictureCount(); ++i) {
        const QRect r = PictureRect(i);
        // The single frame of an empty version list has no entry to read, hence the check.
        const std::int32_t version = i < static_cast<int>(versions_.size()) ? versions_[i] : 0;
        painter.setPen(palette().text().color());
        painter.drawText(QRect(r.left(), kMargin, r.width(), kTitleHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1 version, %2 plane")
                             .arg(version)
                             .arg(QLatin1String(PlaneName(plane_))));
        painter.fillRect(r, palette().mid());
        painter.save();
        // Keeps the moved picture, the slice lines and the marks from spilling into the
        // neighbouring picture or the colour bar.
        painter.setClipRect(r);
        // The index is checked because the shown result may still be for fewer versions than are
        // now chosen.
        if (shown_ && shown_->fault.isEmpty() && i < static_cast<int>(shown_->pictures.size())) {
            // The shown picture placed by its own view in the current one, so
            // that a drag or zoom moves it at once, before the new one is done.
            const PlaneView& from = shown_->request.view;
            // Logical pixels per image pixel. With an unchanged view, stride 4 and density 2 this
            // is 1 * 4 / 2 = 2; if the current step is 1.25 times finer, it becomes 2.5.
            const double scale = from.step / view_.step * shown_->request.stride / density;
            // If the picture starts at 0, the view now starts at -1 and a step is 0.01, the
            // picture moves 100 samples right, or 50 logical pixels at density 2. The vertical
            // difference is taken the other way round because coordinates fall as rows go down.
            const double dx = (from.left - view_.left) / view_.step / density;
            const double dy = (view_.top - from.top) / view_.step / density;
            const QImage& image = shown_->pictures[i].image;
            const QRectF target(r.left() + dx, r.top() + dy, image.width() * scale,
                                image.height() * scale);
            // Enlarged coarse samples stay plain blocks; smoothing would blend in colours that no
            // sample has.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(target, image);
        } else if (shown_ && !shown_->fault.isEmpty()) {
            painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, shown_->fault);
        }
        if (hasDrawn_) {
            painter.setRenderHint(QPainter::Antialiasing);
            // The slice lines through the point: along the horizontal axis a
            // row, along the vertical one a column, and the third crosses the
            // plane at the point itself.
            const double column = (Coordinate(point, axes.horizontal) - view_.left) / view_.step;
            const double row = (view_.top - Coordinate(point, axes.vertical)) / view_.step;
            const QPointF at(r.left() + column / density, r.top() + row / density);
            const auto slice = [&](Axis axis, QLineF line) {
                // The wider white line beneath keeps the coloured one visible on any part of the
                // map.
                painter.setPen(QPen(Qt::white, 3));
                painter.drawLine(line);
                painter.setPen(QPen(kSliceColours[static_cast<int>(axis)], 1.5));
                painter.drawLine(line);
            };
            // QRect::right() is the last pixel inside, left + width - 1, so 1 is added to reach
            // the edge; bottom() below needs the same.
            slice(axes.horizontal, QLineF(r.left(), at.y(), r.right() + 1, at.y()));
            slice(axes.vertical, QLineF(at.x(), r.top(), at.x(), r.bottom() + 1));
            painter.setPen(QPen(Qt::white, 4));
            painter.drawEllipse(at, 5, 5);
            // The ring has the colour of the axis that leaves the plane, the one slice that cannot
            // be drawn as a line here.
            painter.setPen(QPen(kSliceColours[static_cast<int>(NormalOf(plane_))], 2));
            painter.drawEllipse(at, 5, 5);
            if (shown_ && shown_->fault.isEmpty() &&
                i < static_cast<int>(shown_->pictures.size())) {
                const PictureRange& range = shown_->pictures[i].range;
                const PlaneView& from = shown_->request.view;
                // Goes from the result's samples through coordinates to the current view, so the
                // marks move with the picture. The added 0.5 aims at the middle of a sample: in an
                // unchanged view at density 1, column 10 lands at 10.5.
                const auto place = [&](int c, int rr) {
                    return QPointF(
                        r.left() + ((from.Horizontal(c) - view_.left) / view_.step + 0.5) / density,
                        r.top() + ((view_.top - from.Vertical(rr)) / view_.step + 0.5) / density);
                };
                DrawExtremeMark(painter, place(range.lowColumn, range.lowRow), true);
                DrawExtremeMark(painter, place(range.highColumn, range.highRow), false);
            }
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
        // Ends the clip and brings back the pen and brush from before the picture.
        painter.restore();
        // The coordinate ranges along the edges.
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        painter.setFont(small);
        painter.setPen(palette().text().color());
        // This two-way choice relies on the horizontal axis being x or y and the vertical one,
        // below, being y or z.
        const QString across = QLatin1String(axes.horizontal == Axis::X ? "x" : "y");
        const QString up = QLatin1String(axes.vertical == Axis::Y ? "y" : "z");
        painter.drawText(QRect(r.left() + 2, r.bottom() - 14, r.width() - 4, 14),
                         Qt::AlignLeft | Qt::AlignBottom,
                         QStringLiteral("%1 from %2 to %3 →; %4 up to %5 ↑")
                             .arg(across, Frame::GeneralText(view_.Horizontal(0)),
                                  Frame::GeneralText(view_.Horizontal(view_.width)), up,
                                  Frame::GeneralText(view_.Vertical(0))));
        // The next picture's title is drawn with the painter's font, so the small one must not
        // remain set.
        painter.setFont(font());
    }
    // The colour bar: the map from 0 at the bottom to 1 at the top.
    const QRect last = PictureRect(PictureCount() - 1);
    // right() is the last pixel of the picture, so the extra 1 makes the gap a full kMargin.
    const QRect bar(last.right() + kMargin + 1, last.top(), kBarWidth, last.height());
    painter.drawImage(bar, ColourBarImage());
    painter.setPen(palette().text().color());
    // An outline of width 1 reaches one pixel beyond its rectangle on the right and bottom, hence
    // the smaller rectangle.
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    for (const double level : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        // On a bar 101 high, level 0.25 stands 25 pixels above the bottom row and level 1 on the
        // top row, 100 above it.
        const int y = bar.bottom() - static_cast<int>(std::lround(level * (bar.height() - 1)));
        painter.drawLine(bar.right() + 1, y, bar.right() + 4, y);
        painter.drawText(QRect(bar.right() + 6, y - 8, kBarLabelWidth, 16),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(level));
    }
    // The shown samples' lowest and highest on the bar.
    if (shown_ && shown_->fault.isEmpty())
        for (const PlanePicture& picture : shown_->pictures)
            for (const bool low : {true, false}) {
                const double value = low ? picture.range.low : picture.range.high;
                const double y = bar.bottom() - value * (bar.height() - 1);
                painter.setRenderHint(QPainter::Antialiasing);
                // The tip touches the bar's left side. Highest follows lowest, so it lies on top
                // where the two meet.
                DrawExtremeMark(painter, QPointF(bar.left() - 1, y), low);
                painter.setRenderHint(QPainter::Antialiasing, false);
            }
}

void PlaneWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
    QWidget::mousePressEvent(event);
}

void PlaneWidget::mouseMoveEvent(QMouseEvent* event) {
    // Needs both a press seen by this widget and the button still held. No read-out is sent during
    // a drag.
    if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
        const QPointF delta = event->position() - *dragFrom_;
        // Moving the start along makes each delta the step since the last event; otherwise earlier
        // movement would be added again.
        dragFrom_ = event->position();
        view_ = view_.Panned(delta.x() * Density(), delta.y() * Density());
        Request();
        return;
    }
    // Outside the pictures the text is empty, which tells listeners that the pointer has left
    // them.
    emit Hovered(ReadOut(event->position()));
    if (QToolTip::isVisible())
        QToolTip::showText(event->globalPosition().toPoint(), ReadOut(event->position()), this);
}

void PlaneWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragFrom_.reset();
    QWidget::mouseReleaseEvent(event);
}

void PlaneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Otherwise the first click's start could let a small movement pan the view. The base handler
    // is not called, as it would pass the event to mousePressEvent and start a drag.
    dragFrom_.reset();
    if (event->button() != Qt::LeftButton) return;
    if (const std::optional<Point> point = PointUnder(event->position()))
        emit PointChosen(point->x, point->y, point->z);
}

void PlaneWidget::wheelEvent(QWheelEvent* event) {
    double column = 0, row = 0;
    const int steps = event->angleDelta().y();
    if (steps == 0 || PictureAt(event->position(), column, row) < 0) return;
    // One notch, 120, zooms by 1.25, a half notch by about 1.118 and one notch back by 0.8, so
    // fine-grained wheels add up to the same zoom. The column and row are the place zoomed about.
    view_ = view_.Zoomed(std::pow(kZoomPerNotch, steps / 120.0), column, row);
    Request();
    event->accept();
}

// With the focus on the plane, the arrow keys pan by a tenth of the picture
// and + and - zoom by a wheel notch about its centre.
void PlaneWidget::keyPressEvent(QKeyEvent* event) {
    // The signs match a drag: Left moves the picture to the right, as dragging it right does, and
    // so shows what lies to the left.
    const double across = view_.width / 10.0, down = view_.height / 10.0;
    switch (event->key()) {
        case Qt::Key_Left:
            view_ = view_.Panned(across, 0);
            break;
        case Qt::Key_Right:
            view_ = view_.Panned(-across, 0);
            break;
        case Qt::Key_Up:
            view_ = view_.Panned(0, down);
            break;
        case Qt::Key_Down:
            view_ = view_.Panned(0, -down);
            break;
        case Qt::Key_Plus:
        // On many keyboards plus is Shift with this key, so it zooms in without Shift too.
        case Qt::Key_Equal:
            view_ = view_.Zoomed(kZoomPerNotch, view_.width / 2.0, view_.height / 2.0);
            break;
        case Qt::Key_Minus:
            // The reciprocal, 0.8, so that minus undoes one plus.
            view_ = view_.Zoomed(1 / kZoomPerNotch, view_.width / 2.0, view_.height / 2.0);
            break;
        default:
            // Other keys go to the base class and return before Request, as the view has not
            // changed.
            QWidget::keyPressEvent(event);
            return;
    }
    Request();
}

// Tool tips are answered here because the text depends on the position. An empty read-out hides a
// tip left over from a picture, and returning true ends the handling.
bool PlaneWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ReadOut(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

}  // namespace Study
