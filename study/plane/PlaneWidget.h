#pragma once

// The plane through the point: one picture per chosen version (or their
// difference), each with axes, coloured by the value of the function, with a
// colour bar, the point and the slice lines through it, and the lowest and
// highest of the samples shown. Dragging pans, the wheel zooms about the
// mouse, the pointer's read-out is recomputed whenever what lies under it
// changes, and a double-click asks to move the main window's point there. The
// view keeps the point in it: when the point leaves the view, the view centres
// on it at the same zoom. The pictures are computed off the UI thread.

#include <QWidget>
#include <memory>
#include <optional>

#include "DrawnView.h"
#include "PlaneComputation.h"
#include "ViewLimits.h"

class QThreadPool;

namespace Study {

class PlaneWidget : public QWidget {
    Q_OBJECT

  public:
    explicit PlaneWidget(QThreadPool* pool, QWidget* parent = nullptr);

    // What the plane shows: the function and point of a draw, which plane,
    // which versions (or their difference) and how values map to colours. A
    // new frame resets the view to it.
    void Follow(const Frame::DrawnView& drawn);
    void SetPlane(Plane plane);
    void SetPictures(std::vector<std::int32_t> versions, bool difference);
    void SetColourRange(ColourRange colours);
    // The value, the slope or the relief under `light`.
    void SetShow(PlaneShow show);
    void SetLight(const Light& light);
    PlaneShow Show() const { return show_; }
    // Back to the main window's frame.
    void ResetView();
    // The view centred on the point at the same zoom.
    void CentreOnPoint();
    // The view centred on (horizontal, vertical) of the plane, `width` world
    // units across the picture; a view the plane cannot sample is refused
    // with the fault, naming the field by `names`, and the view stays.
    QString SetCentreAndWidth(double horizontal, double vertical, double width,
                              const BoundsNames& names);
    // The view's centre and width, as SetCentreAndWidth takes them.
    double CentreHorizontal() const;
    double CentreVertical() const;
    double ViewWidth() const;

    const PlaneView& View() const { return view_; }
    Plane CurrentPlane() const { return plane_; }
    const std::shared_ptr<const PlaneResult>& Shown() const { return shown_; }
    PlaneComputation& Computation() { return computation_; }
    // The point of space under a position of the widget, or none outside the
    // pictures: the sample's coordinates rounded to the shortest numbers
    // within half a sample.
    std::optional<Point> PointUnder(QPointF position) const;
    // The read-out for a position: coordinates and the exact values there.
    QString ReadOut(QPointF position) const;
    // Where picture i stands, in logical pixels; it has View().width ×
    // View().height samples, one per device pixel.
    QRect PictureRect(int index) const;
    // Where the colour bar's strip stands, beside the pictures.
    QRect BarRect() const;
    // The range of the shown samples, as text.
    QString RangeText() const;
    // The request of the shown full picture, for copying its values.
    PlaneRequest FullRequest() const;
    // The picture as the screen shows it, without the focus frame.
    QImage Picture();

    QSize minimumSizeHint() const override { return {320, 240}; }

  signals:
    // The read-out under the pointer (empty when it is not on a picture).
    void Hovered(const QString& readOut);
    void PointChosen(double x, double y, double z);
    void ViewChanged();
    // The user moved or zoomed the view (drag, wheel, keys, centring).
    void Navigated();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int PictureCount() const;
    double Density() const;
    // The pictures side by side or stacked, whichever gives them more room.
    bool Stacked() const;
    // The view's sample size for the current widget size.
    void FitViewToSize();
    // The view moved to hold the point if it does not.
    void KeepPointInView();
    // The view moved to `view` by the user, if the plane can sample it.
    void Navigate(const PlaneView& view);
    PlaneSubject Subject() const;
    void Request();
    void Hover(std::optional<QPointF> position);
    void OnFinished(std::shared_ptr<const PlaneResult> result);
    // Sample position (fractional columns, rows) of a widget position, and
    // the picture it falls in (-1: none).
    int PictureAt(QPointF position, double& column, double& row) const;
    Point ThePoint() const;
    void PaintPicture(QPainter& painter, int index);
    void PaintDomainEdges(QPainter& painter, const QRect& picture,
                          const std::vector<std::int32_t>& versions) const;

    PlaneComputation computation_;
    Frame::DrawnView drawn_;
    bool hasDrawn_ = false;
    Plane plane_ = Plane::XY;
    std::vector<std::int32_t> versions_{kImprovedVersion, kLatticeVersion};
    bool difference_ = false;
    ColourRange colours_ = ColourRange::Fixed;
    PlaneShow show_ = PlaneShow::Value;
    Light light_;
    PlaneView view_;
    // The view shows the main window's frame and keeps it through resizes.
    bool framed_ = true;
    bool grabbing_ = false;
    std::shared_ptr<const PlaneResult> shown_;
    std::optional<QPointF> dragFrom_;
    std::optional<QPointF> hover_;
};

}  // namespace Study
