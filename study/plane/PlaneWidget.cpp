/*
 * Draws one picture per version, or one of their difference, beside a colour bar, and lets mouse
 * and keys move the view. The setters and Navigate change the state and end in Request, which
 * starts a computation; its result arrives in OnFinished, becomes shown_ and is painted. Until
 * then shown_ may belong to an older view, so painting places it by its own view inside view_.
 * Rectangles are in logical pixels while view_ counts samples, one per device pixel, and Density
 * converts between them. Nothing is computed or read out before the first Follow.
 */
#include "PlaneWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "ColourBar.h"
#include "DomainEdges.h"
#include "EdgeLabelPlace.h"
#include "PlotAxes.h"
#include "PlotMarks.h"
#include "ReadOutText.h"
#include "StudyNumbers.h"
#include "ViewLimits.h"
#include "WindowDesign.h"

namespace Study {

namespace {

constexpr int kOuter = 4;  // inside the focus mark
constexpr int kCellGap = kMarkReach + 6;
constexpr int kCoarseStride = 4;
constexpr double kZoomPerNotch = 1.25;  // one wheel notch (120 eighths of a degree)

// Both tables are indexed by the number of an Axis value, so their order must stay that of the
// enum.
const QColor kSliceColours[] = {Frame::clRed, Frame::clGreen, Frame::clBlue};
const char* const kAxisNames[] = {"x", "y", "z"};

Function FunctionOf(const Frame::DrawnView& drawn) {
    return drawn.octaves ? Function::OctaveNoise : Function::Noise;
}

QString AxisName(Axis axis) {
    return QLatin1String(kAxisNames[static_cast<int>(axis)]);
}

}  // namespace

PlaneWidget::PlaneWidget(QThreadPool* pool, QWidget* parent)
    : QWidget(parent), computation_(pool, this) {
    // Without tracking, move events come only while a button is held, and the read-out would not
    // follow a free mouse.
    setMouseTracking(true);
    // Takes the focus by click as well as by Tab, which the arrow and zoom keys need.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("plane through the point"));
    setAccessibleDescription(QStringLiteral(
        "drag or arrow keys to pan, wheel or plus and minus to zoom, C to centre on the point, "
        "double-click to move the main window's point there"));
    connect(&computation_, &PlaneComputation::Finished, this, &PlaneWidget::OnFinished);
}

// Never below 1: the layout divides by it, and without versions there is still one empty picture.
int PlaneWidget::PictureCount() const {
    return difference_ ? 1 : std::max<int>(1, static_cast<int>(versions_.size()));
}

// May be fractional, which is why sizes in samples are rounded wherever they are formed.
double PlaneWidget::Density() const {
    return devicePixelRatioF();
}

Point PlaneWidget::ThePoint() const {
    return Point{drawn_.x, drawn_.y, drawn_.z};
}

// Compares the side of the largest square cell each arrangement allows. Leaving the gaps aside,
// two pictures in 400 × 900 get min(200, 900) = 200 side by side and min(400, 450) = 400 stacked,
// so they are stacked. A tie stays side by side.
bool PlaneWidget::Stacked() const {
    if (PictureCount() < 2) return false;
    const int w = width() - 2 * kOuter - ColourBarWidth(fontMetrics()) - kCellGap;
    const int h = height() - 2 * kOuter;
    const int n = PictureCount();
    const int sideBySide = std::min((w - (n - 1) * kCellGap) / n, h);
    const int stacked = std::min(w, (h - (n - 1) * kCellGap) / n);
    return stacked > sideBySide;
}

// Divides the space left of the colour bar into equal cells with a gap between neighbours, then
// takes off the margins for the left axis, the title above and the bottom axis. All pictures thus
// have the same size, on which the single view_ relies. In a tiny widget a picture keeps at least
// 1 × 1 pixel.
QRect PlaneWidget::PictureRect(int index) const {
    const QFontMetrics metrics = fontMetrics();
    const int n = PictureCount();
    const int w = width() - 2 * kOuter - ColourBarWidth(metrics) - kCellGap;
    const int h = height() - 2 * kOuter;
    const bool stacked = Stacked();
    const int cellWidth = stacked ? w : (w - (n - 1) * kCellGap) / n;
    const int cellHeight = stacked ? (h - (n - 1) * kCellGap) / n : h;
    const int cellLeft = kOuter + (stacked ? 0 : index * (cellWidth + kCellGap));
    const int cellTop = kOuter + (stacked ? index * (cellHeight + kCellGap) : 0);
    const int left = kTickLength + kLabelGap + metrics.height() + 2;
    const int top = metrics.height() + kMarkReach;
    const int bottom = kTickLength + kLabelGap + metrics.height();
    return QRect(cellLeft + left, cellTop + top, std::max(1, cellWidth - left),
                 std::max(1, cellHeight - top - bottom));
}

// Runs from the top of the first picture to the bottom of the last: one picture's height side by
// side, the whole column when stacked. The + 1 is there because QRect's bottom is its last row of
// pixels.
QRect PlaneWidget::BarRect() const {
    const QRect first = PictureRect(0), last = PictureRect(PictureCount() - 1);
    const int left = width() - kOuter - ColourBarWidth(fontMetrics()) + kMarkReach;
    return QRect(left, first.top(), 16, last.bottom() - first.top() + 1);
}

// Gives view_ one sample per device pixel of a picture: 300 logical pixels at density 1.5 make 450
// samples. Picture 0 stands for all of them. A view that has no width yet has no zoom to keep, so
// it starts from 0 to 1.
void PlaneWidget::FitViewToSize() {
    const QRect picture = PictureRect(0);
    const int w = static_cast<int>(std::lround(picture.width() * Density()));
    const int h = static_cast<int>(std::lround(picture.height() * Density()));
    // A view reset to the frame keeps showing all of it; any other keeps its
    // zoom about its centre.
    if (framed_)
        view_ = PlaneView::Fitted(drawn_.left, drawn_.right, w, h);
    else
        view_ = view_.width > 0 ? view_.Resized(w, h) : PlaneView::Fitted(0, 1, w, h);
}

// Reads plane_ and drawn_, so both must be up to date before the call. A point already in the
// picture leaves the view alone. Otherwise the view is centred on it and no longer counts as
// framed, so that a later resize does not jump back to the frame.
void PlaneWidget::KeepPointInView() {
    const PlaneAxes axes = AxesOf(plane_);
    const double h = Coordinate(ThePoint(), axes.horizontal);
    const double v = Coordinate(ThePoint(), axes.vertical);
    if (view_.Holds(h, v)) return;
    view_ = view_.CentredAt(h, v);
    framed_ = false;
}

// A new frame drops the user's pan and zoom; a moved point or another function keeps them.
// ResetView makes its own request, hence the early return.
void PlaneWidget::Follow(const Frame::DrawnView& drawn) {
    const bool newFrame = !hasDrawn_ || drawn.left != drawn_.left || drawn.right != drawn_.right;
    drawn_ = drawn;
    hasDrawn_ = true;
    if (newFrame) {
        ResetView();
        return;
    }
    KeepPointInView();
    Request();
}

// The corner and step are kept and now read along the new plane's axes, which may leave the point
// outside the picture.
void PlaneWidget::SetPlane(Plane plane) {
    plane_ = plane;
    KeepPointInView();
    Request();
}

// The number of pictures decides the size of each, so the view is fitted again before the request.
// The difference flag holds only with exactly two versions.
void PlaneWidget::SetPictures(std::vector<std::int32_t> versions, bool difference) {
    versions_ = std::move(versions);
    difference_ = difference && versions_.size() == 2;
    FitViewToSize();
    Request();
}

void PlaneWidget::SetColourRange(ColourRange colours) {
    colours_ = colours;
    Request();
}

void PlaneWidget::SetShow(PlaneShow show) {
    show_ = show;
    Request();
}

// The light changes only a relief; for the other pictures it is stored and waits until a relief is
// asked for.
void PlaneWidget::SetLight(const Light& light) {
    light_ = light;
    if (show_ == PlaneShow::Relief) Request();
}

// The flag must be set first, as FitViewToSize chooses by it. KeepPointInView may clear it again
// when the point lies outside the frame.
void PlaneWidget::ResetView() {
    framed_ = true;
    FitViewToSize();
    KeepPointInView();
    Request();
}

// Goes through Navigate, so a centre that cannot be sampled at this zoom leaves the view as it is.
void PlaneWidget::CentreOnPoint() {
    const PlaneAxes axes = AxesOf(plane_);
    Navigate(view_.CentredAt(Coordinate(ThePoint(), axes.horizontal),
                             Coordinate(ThePoint(), axes.vertical)));
}

PlaneSubject PlaneWidget::Subject() const {
    return PlaneSubject{plane_, ThePoint(), FunctionOf(drawn_)};
}

// Returns the fault and leaves the view unchanged when the bounds are refused, and an empty text
// otherwise. Before the view has samples it does nothing, since the step is the width over their
// number: a width of 10 over 500 samples gives 0.02.
QString PlaneWidget::SetCentreAndWidth(double horizontal, double vertical, double width,
                                       const BoundsNames& names) {
    if (view_.width <= 0) return QString();
    if (QString fault = BoundsFault(view_, Subject(), horizontal, vertical, width, names);
        !fault.isEmpty())
        return fault;
    // The step is set before CentredAt, which places the corner from it.
    PlaneView view = view_;
    view.step = width / view_.width;
    view_ = view.CentredAt(horizontal, vertical);
    framed_ = false;
    Request();
    return QString();
}

void PlaneWidget::Navigate(const PlaneView& view) {
    // A view the plane cannot sample stays unshown: the zoom or pan stops at
    // the noise's domain and at the resolution of doubles.
    if (!Sampleable(view, Subject())) return;
    view_ = view;
    framed_ = false;
    Request();
    // Sent only for moves made through here; ViewChanged, from Request, also follows the setters
    // and resizes.
    emit Navigated();
}

double PlaneWidget::CentreHorizontal() const {
    return view_.CentreHorizontal();
}

double PlaneWidget::CentreVertical() const {
    return view_.CentreVertical();
}

// The inverse of the step that SetCentreAndWidth forms, up to rounding.
double PlaneWidget::ViewWidth() const {
    return view_.step * view_.width;
}

// A copy of the whole present state, so later changes to the widget do not touch a request already
// made. Request replaces the stride of 1 by the coarse one.
PlaneRequest PlaneWidget::FullRequest() const {
    PlaneRequest request;
    request.function = FunctionOf(drawn_);
    request.versions = versions_;
    request.difference = difference_;
    request.colours = colours_;
    request.show = show_;
    request.light = light_;
    request.plane = plane_;
    request.point = ThePoint();
    request.view = view_;
    request.stride = 1;
    return request;
}

// The last step of each change of state. Repaint and signals come first, and happen even when
// nothing can be computed. The read-out is renewed because a mouse at rest now lies over another
// point of space or another function. A hidden widget, or one without a drawn view, starts no
// computation.
void PlaneWidget::Request() {
    update();
    emit ViewChanged();
    if (hover_) Hover(hover_);
    if (!hasDrawn_ || !isVisible()) return;
    PlaneRequest request = FullRequest();
    request.stride = kCoarseStride;
    computation_.Start(request, true);
}

// Remembers the position so that Request can read it out again; an empty text tells listeners that
// there is nothing under the mouse.
void PlaneWidget::Hover(std::optional<QPointF> position) {
    hover_ = position;
    emit Hovered(position ? ReadOut(*position) : QString());
}

// A result with a fault replaces the last good picture too, and is then painted as text in its
// place.
void PlaneWidget::OnFinished(std::shared_ptr<const PlaneResult> result) {
    shown_ = std::move(result);
    update();
}

void PlaneWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitViewToSize();
    Request();
}

// Returns the picture's index, or −1 outside all of them. The column and row are written only on a
// hit and are fractional sample positions: 10 logical pixels from the left edge at density 2 is
// column 20.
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

// Empty before the first Follow and outside the pictures, so callers need no check of their own
// for either.
std::optional<Point> PlaneWidget::PointUnder(QPointF position) const {
    double column = 0, row = 0;
    if (!hasDrawn_ || PictureAt(position, column, row) < 0) return std::nullopt;
    // The sample under the position, whose value its pixel shows: what the
    // read-out names, a double-click moves to and the values are computed at.
    return PointInPlane(plane_, ThePoint(), view_.Horizontal(std::floor(column)),
                        view_.Vertical(std::floor(row)));
}

// Works from the point under the mouse in the current view and not from shown_, so it does not lag
// behind while an older picture is still on the screen.
QString PlaneWidget::ReadOut(QPointF position) const {
    const std::optional<Point> point = PointUnder(position);
    if (!point) return QString();
    return QStringLiteral("(x, y, z) = ") +
           TupleText({ShortestText(point->x), ShortestText(point->y), ShortestText(point->z)}) +
           QLatin1Char('\n') + VersionsText(FunctionOf(drawn_), *point) + QLatin1Char('\n') +
           GradientsText(FunctionOf(drawn_), *point);
}

// Describes the last result, which may be older than the current settings; empty until there is
// one.
QString PlaneWidget::RangeText() const {
    if (!shown_) return QString();
    if (!shown_->fault.isEmpty())
        return QStringLiteral("The plane cannot be computed here: %1").arg(shown_->fault);
    // Everything below comes from the result's own request, because view_, plane_ and show_ may
    // have changed since it was made.
    const PlaneRequest& request = shown_->request;
    // The columns and rows of a range count samples of the full view, even for a coarse result, so
    // they are not multiplied by the stride.
    const auto at = [&](int column, int row) {
        const Point p = PointInPlane(request.plane, request.point, request.view.Horizontal(column),
                                     request.view.Vertical(row));
        return TupleText({ShortestText(p.x), ShortestText(p.y), ShortestText(p.z)});
    };
    QStringList lines{
        request.stride > 1
            ? QStringLiteral("Plane, over the coarse samples shown so far (every %1th):")
                  .arg(request.stride)
            : QStringLiteral("Plane, over the samples shown (not over all of space):")};
    const QString quantity = request.show == PlaneShow::Slope    ? QStringLiteral(" slope |∇f|")
                             : request.show == PlaneShow::Relief ? QStringLiteral(" relief n·l")
                                                                 : QString();
    for (const PlanePicture& picture : shown_->pictures) {
        const bool open = picture.version == kLatticeVersion;
        // The marks of the pictures, which a relief has none of.
        const bool marked = request.show != PlaneShow::Relief;
        // Version 0 marks the picture of a difference, which has no version of its own.
        lines << QStringLiteral("%1: lowest %2%3 at %4, highest %5%6 at %7")
                     .arg((picture.version == 0 ? QStringLiteral("2002 − 1985")
                                                : QString::number(picture.version)) +
                              quantity,
                          !marked ? QString()
                          : open  ? QStringLiteral("▽ ")
                                  : QStringLiteral("▼ "),
                          ValueText(picture.range.low),
                          at(picture.range.lowColumn, picture.range.lowRow),
                          !marked ? QString()
                          : open  ? QStringLiteral("△ ")
                                  : QStringLiteral("▲ "),
                          ValueText(picture.range.high),
                          at(picture.range.highColumn, picture.range.highRow));
    }
    lines << DomainNotes(request.function, request.versions, request.plane, request.point,
                         request.view);
    return lines.join(QLatin1Char('\n'));
}

// Paints from back to front: title, background, the computed image, slice lines and domain edges,
// all but the title clipped to the picture; then, unclipped, the marks and axes. Title, lines and
// axes follow the current state, image and extreme marks the last result.
void PlaneWidget::PaintPicture(QPainter& painter, int i) {
    const QRect r = PictureRect(i);
    const double density = Density();
    const PlaneAxes axes = AxesOf(plane_);
    // The last result may have fewer pictures than the present settings ask for, so the index is
    // checked against it.
    const bool computed =
        shown_ && shown_->fault.isEmpty() && i < static_cast<int>(shown_->pictures.size());
    const QString name = difference_                              ? QStringLiteral("2002 − 1985")
                         : i < static_cast<int>(versions_.size()) ? QString::number(versions_[i])
                                                                  : QString();
    painter.setPen(palette().text().color());
    // The title names the picture's marks, as the curves' legend does.
    // A relief has no marks: its lowest and highest brightness say little.
    const QString marks =
        show_ == PlaneShow::Relief ? QString()
        : difference_ || versions_.empty() || i >= static_cast<int>(versions_.size())
            ? QStringLiteral(" ▼▲")
        : versions_[i] == kLatticeVersion ? QStringLiteral(" ▽△")
                                          : QStringLiteral(" ▼▲");
    const QString quantity =
        show_ == PlaneShow::Slope ? QStringLiteral(" slope |∇f|")
        : show_ == PlaneShow::Relief
            ? QStringLiteral(" relief, light %1°, %2° up, e = %3")
                  .arg(ShortestText(light_.azimuth), ShortestText(light_.elevation),
                       ShortestText(light_.exaggeration))
            : QString();
    const QString title =
        QStringLiteral("%1%2%3, %4 across, %5 up")
            .arg(name, quantity, marks, AxisName(axes.horizontal), AxisName(axes.vertical));
    painter.drawText(QRect(r.left(), r.top() - kMarkReach - fontMetrics().height(), r.width(),
                           fontMetrics().height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(title, Qt::ElideRight, r.width()));
    // Stays visible where the image does not reach, as after a pan or before the first result.
    painter.fillRect(r, palette().mid());
    painter.save();
    painter.setClipRect(r);
    if (computed) {
        // The shown picture placed by its own view in the current one, so
        // that a drag or zoom moves it at once, before the new one is done.
        const PlaneView& from = shown_->request.view;
        // The size of one image pixel in logical pixels: it covers `stride` samples of the old
        // step. After zooming in by 2, a stride of 4 at density 2 gives 2 × 4 / 2 = 4.
        const double scale = from.step / view_.step * shown_->request.stride / density;
        // If left has fallen by 5 at step 0.5 and density 1, the old image moves 10 pixels right;
        // if top has risen by 5, it moves 10 down.
        const double dx = (from.left - view_.left) / view_.step / density;
        const double dy = (view_.top - from.top) / view_.step / density;
        const QImage& image = shown_->pictures[i].image;
        // Keeps enlarged samples as plain squares instead of blending neighbours into values that
        // were not computed.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(
            QRectF(r.left() + dx, r.top() + dy, image.width() * scale, image.height() * scale),
            image);
    } else if (shown_ && !shown_->fault.isEmpty()) {
        painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, shown_->fault);
    }
    // Half a pixel wider on each side, so that a point on the very edge still gets its mark
    // despite rounding.
    const QRectF inside = QRectF(r).adjusted(-0.5, -0.5, 0.5, 0.5);
    // Left fractional, so the slice lines pass through the point itself and not through the
    // nearest sample.
    const double column = (Coordinate(ThePoint(), axes.horizontal) - view_.left) / view_.step;
    // A row's cell reaches one step above its sample.
    const double row = (view_.Vertical(-1) - Coordinate(ThePoint(), axes.vertical)) / view_.step;
    const QPointF at(r.left() + column / density, r.top() + row / density);
    if (hasDrawn_) {
        // The slice lines through the point: along the horizontal axis a
        // row, along the vertical one a column, and the third crosses the
        // plane at the point itself.
        painter.setRenderHint(QPainter::Antialiasing);
        // The wide white line beneath sets the coloured one off from whatever picture colours it
        // crosses.
        const auto slice = [&](Axis axis, QLineF line) {
            painter.setPen(QPen(Qt::white, 3));
            painter.drawLine(line);
            painter.setPen(QPen(kSliceColours[static_cast<int>(axis)], 1.5));
            painter.drawLine(line);
        };
        // The + 1 reaches the true edge, since QRect's right and bottom are the last pixels
        // inside.
        slice(axes.horizontal, QLineF(r.left(), at.y(), r.right() + 1, at.y()));
        slice(axes.vertical, QLineF(at.x(), r.top(), at.x(), r.bottom() + 1));
        PaintDomainEdges(painter, r, difference_ ? versions_ : std::vector{versions_[i]});
    }
    painter.restore();
    // Marks may reach past the picture's edge into the free margin around it.
    if (hasDrawn_ && inside.contains(at))
        DrawPointMark(painter, at, kSliceColours[static_cast<int>(NormalOf(plane_))]);
    // Tests the result's kind and not show_, because the ranges belong to the result.
    if (computed && shown_->request.show != PlaneShow::Relief) {
        const PictureRange& range = shown_->pictures[i].range;
        const PlaneView& from = shown_->request.view;
        // Goes through world coordinates from the result's view to the current one, so the marks
        // move along with a drag or zoom. The 0.5 moves them from the corner to the middle of a
        // sample's pixel.
        const auto place = [&](int c, int rr) {
            return QPointF(
                r.left() + ((from.Horizontal(c) - view_.left) / view_.step + 0.5) / density,
                r.top() + ((view_.top - from.Vertical(rr)) / view_.step + 0.5) / density);
        };
        const QPointF low = place(range.lowColumn, range.lowRow);
        const QPointF high = place(range.highColumn, range.highRow);
        const bool filled = shown_->pictures[i].version != kLatticeVersion;
        if (inside.contains(low)) DrawExtremeMark(painter, low, true, filled);
        if (inside.contains(high)) DrawExtremeMark(painter, high, false, filled);
    }
    painter.setPen(palette().text().color());
    // The axes span the outer edges of the cells, one step more than the distance between the
    // first and last samples.
    DrawBottomAxis(painter, r, AxisSpan{view_.left, view_.Horizontal(view_.width)});
    DrawLeftAxis(painter, r, AxisSpan{view_.Vertical(view_.height - 1), view_.Vertical(-1)}, true);
}

// Where the view crosses the edge of a version's plain domain (DomainEdges.h):
// a dashed line, labelled at its end.
void PlaneWidget::PaintDomainEdges(QPainter& painter, const QRect& r,
                                   const std::vector<std::int32_t>& versions) const {
    const double density = Density();
    // The picture spans [left, left + width × step) across and, each row's
    // cell reaching one step above its sample, (bottom, top] up.
    const double right = view_.Horizontal(view_.width), bottom = view_.Vertical(view_.height - 1),
                 top = view_.Vertical(-1);
    // The labels placed so far, which a later one keeps clear of; drawn
    // after every line, so that no line crosses a label's text.
    std::vector<QRectF> taken;
    QStringList labels;
    for (const std::int32_t version : versions) {
        // The edge is one coordinate that holds for both axes of the plane, so a version can add a
        // vertical line, a horizontal one, both or neither.
        const double edge = DomainEdge(FunctionOf(drawn_), version);
        const QString label = DomainEdgeLabel(version);
        const QSizeF labelSize = QSizeF(fontMetrics().size(0, label)) + QSizeF(4, 0);
        // The box is worked out as an argument, before the call adds it, so it keeps clear of
        // earlier labels only. Boxes and labels are added together, which lets the last loop pair
        // them by index.
        const auto line = [&](QLineF at, const QRectF& box) {
            painter.setPen(QPen(Qt::white, 3));
            painter.drawLine(at);
            painter.setPen(QPen(Qt::black, 1.5, Qt::DashLine));
            painter.drawLine(at);
            taken.push_back(box);
            labels << label;
        };
        // Strict on both sides: an edge that falls exactly on the picture's border is not drawn.
        // With left 0, step 0.1, edge 5 and density 2, the line stands 50 / 2 = 25 pixels from the
        // picture's left.
        if (view_.left < edge && right > edge) {
            const double x = r.left() + (edge - view_.left) / view_.step / density;
            line(QLineF(x, r.top(), x, r.bottom() + 1),
                 VerticalEdgeLabelBox(QRectF(r), x, labelSize, taken));
        }
        if (bottom < edge && top > edge) {
            const double y = r.top() + (top - edge) / view_.step / density;
            line(QLineF(r.left(), y, r.right() + 1, y),
                 HorizontalEdgeLabelBox(QRectF(r), y, labelSize, taken));
        }
    }
    // The nearly opaque white box keeps black text readable over any picture colour.
    for (std::size_t i = 0; i < taken.size(); ++i) {
        painter.fillRect(taken[i], QColor(255, 255, 255, 210));
        painter.setPen(Qt::black);
        painter.drawText(taken[i], Qt::AlignCenter, labels[static_cast<qsizetype>(i)]);
    }
}

void PlaneWidget::paintEvent(QPaintEvent*) {
    // A move to a screen of another density changes the samples a picture
    // needs for its size.
    if (std::lround(PictureRect(0).width() * Density()) != view_.width) {
        // Request asks for another repaint, but the widths agree after the fit, so this does not
        // go round in a loop.
        FitViewToSize();
        Request();
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int i = 0; i < PictureCount(); ++i) PaintPicture(painter, i);
    // First filled from the current settings, which count while there is no usable result.
    ColourBarSpec bar;
    bar.diverging = difference_ && show_ == PlaneShow::Value;
    bar.grey = show_ == PlaneShow::Relief;
    bar.fitted = colours_ == ColourRange::Fitted && show_ != PlaneShow::Relief;
    // A difference of values is coloured around 0, so its range starts at −1 instead of 0.
    bar.low = bar.diverging ? -1.0 : 0.0;
    if (show_ == PlaneShow::Slope)
        bar.high = FixedSlopeTop(FunctionOf(drawn_), versions_, difference_,
                                 SamplesOf(plane_, ThePoint(), view_));
    // The bar follows the pictures it stands beside, which are those of the
    // last result until the next one comes.
    if (shown_ && shown_->fault.isEmpty() && !shown_->pictures.empty()) {
        // One bar serves all the pictures; its ends are those of the first, and each picture adds
        // a mark for its lowest and highest value. A relief adds none.
        const PlaneRequest& request = shown_->request;
        bar.diverging = request.difference && request.show == PlaneShow::Value;
        bar.grey = request.show == PlaneShow::Relief;
        bar.fitted = request.colours == ColourRange::Fitted && !bar.grey;
        bar.low = shown_->pictures.front().colourLow;
        bar.high = shown_->pictures.front().colourHigh;
        for (const PlanePicture& picture : shown_->pictures) {
            if (bar.grey) break;
            const bool filled = picture.version != kLatticeVersion;
            bar.marks.push_back({picture.range.low, true, filled});
            bar.marks.push_back({picture.range.high, false, filled});
        }
    }
    painter.setPen(palette().text().color());
    DrawColourBar(painter, BarRect(), bar);
    // Left out while Picture grabs the widget.
    if (hasFocus() && !grabbing_) {
        painter.setPen(QPen(palette().highlight().color(), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

// Starts a drag; mouseMoveEvent pans only while this position is set.
void PlaneWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
    QWidget::mousePressEvent(event);
}

// The start moves along with the mouse, so each event pans by the distance since the last one,
// scaled from logical pixels to samples. The position is stored without a call to Hover because
// Navigate leads to Request, which reads it out in the moved view.
void PlaneWidget::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
        const QPointF delta = event->position() - *dragFrom_;
        dragFrom_ = event->position();
        hover_ = event->position();
        Navigate(view_.Panned(delta.x() * Density(), delta.y() * Density()));
        return;
    }
    Hover(event->position());
}

void PlaneWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragFrom_.reset();
    QWidget::mouseReleaseEvent(event);
}

// Without a drag start, moving the mouse while the button is still down reads values out instead
// of panning. The point sent is that of the sample under the mouse, the same one the read-out
// names.
void PlaneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    dragFrom_.reset();
    if (event->button() != Qt::LeftButton) return;
    if (const std::optional<Point> point = PointUnder(event->position()))
        emit PointChosen(point->x, point->y, point->z);
}

void PlaneWidget::wheelEvent(QWheelEvent* event) {
    double column = 0, row = 0;
    // Qt counts 120 for a usual notch, and finer devices send less: 120 zooms by 1.25, 60 by its
    // square root of about 1.118, and −120 by 0.8.
    const int steps = event->angleDelta().y();
    if (steps == 0 || PictureAt(event->position(), column, row) < 0) return;
    // About the corner of cells under the mouse; a row's cell reaches one
    // step above its sample.
    Navigate(view_.Zoomed(std::pow(kZoomPerNotch, steps / 120.0), column, row - 1));
    event->accept();
}

// With the focus on the plane, the arrow keys pan by a tenth of the picture
// and + and - zoom by a wheel notch about its centre.
void PlaneWidget::keyPressEvent(QKeyEvent* event) {
    // Counted in samples, as Panned takes them, so no density enters here.
    const double across = view_.width / 10.0, down = view_.height / 10.0;
    // The centre, as a sample position: the middle of the cells.
    const double column = view_.width / 2.0, row = view_.height / 2.0 - 1;
    switch (event->key()) {
        // Left moves the picture to the right, as a drag would, and so shows what lies further
        // left; the other arrows work alike.
        case Qt::Key_Left:
            Navigate(view_.Panned(across, 0));
            break;
        case Qt::Key_Right:
            Navigate(view_.Panned(-across, 0));
            break;
        case Qt::Key_Up:
            Navigate(view_.Panned(0, down));
            break;
        case Qt::Key_Down:
            Navigate(view_.Panned(0, -down));
            break;
        case Qt::Key_Plus:
        // On many keyboards plus shares its key with the equals sign, so it zooms without Shift as
        // well.
        case Qt::Key_Equal:
            Navigate(view_.Zoomed(kZoomPerNotch, column, row));
            break;
        // The factor 1 / 1.25 = 0.8 undoes one step of plus, up to rounding.
        case Qt::Key_Minus:
            Navigate(view_.Zoomed(1 / kZoomPerNotch, column, row));
            break;
        // Passes other keys to the base class, so that a parent can still act on them.
        default:
            QWidget::keyPressEvent(event);
    }
}

// grab() paints the widget through paintEvent before it returns, so the flag has to be set before
// it and cleared after it; left set, it would hide the focus frame on the screen too.
QImage PlaneWidget::Picture() {
    // The dashed focus frame marks the keyboard's place, not the picture.
    grabbing_ = true;
    const QImage picture = grab().toImage();
    grabbing_ = false;
    return picture;
}

// Clears the remembered position, so later requests do not read out a place the mouse has left.
void PlaneWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    Hover(std::nullopt);
}

// Stops work whose picture nobody would see; Request starts none either while the widget is
// hidden.
void PlaneWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    computation_.Cancel();
    Hover(std::nullopt);
}

// Repaints because the dashed frame depends on the focus; focusOutEvent does the same to remove
// it.
void PlaneWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PlaneWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace Study
