#pragma once

// The plane through the point: one picture per chosen version side by side,
// coloured by the value of the function, with a colour bar, the point and the
// slice lines through it, and the lowest and highest of the samples shown.
// Dragging pans, the wheel zooms about the mouse, resting the mouse shows the
// coordinates and the exact value there, and a double-click asks to move the
// main window's point there. The pictures are computed off the UI thread.

#include <QWidget>
#include <memory>
#include <optional>

#include "DrawnView.h"
#include "PlaneComputation.h"

class QThreadPool;

namespace Study {

class PlaneWidget : public QWidget {
    Q_OBJECT

  public:
    explicit PlaneWidget(QThreadPool* pool, QWidget* parent = nullptr);

    // What the plane shows: the function and point of a draw, which plane and
    // which versions. A new frame resets the view to it.
    void Follow(const Frame::DrawnView& drawn);
    void SetPlane(Plane plane);
    void SetVersions(std::vector<std::int32_t> versions);
    // Back to the main window's frame.
    void ResetView();

    const PlaneView& View() const { return view_; }
    const std::shared_ptr<const PlaneResult>& Shown() const { return shown_; }
    PlaneComputation& Computation() { return computation_; }
    // The point of space under a position of the widget, as the read-out
    // writes it (coordinates in the main window's number format), or none
    // outside the pictures.
    std::optional<Point> PointUnder(QPointF position) const;
    // The read-out for a position: coordinates and the exact values there.
    QString ReadOut(QPointF position) const;
    // Where picture i stands, in logical pixels; it has View().width ×
    // View().height samples, one per device pixel.
    QRect PictureRect(int index) const;
    // The range of the shown samples, as text.
    QString RangeText() const;
    // The request of the shown full picture, for copying its values.
    PlaneRequest FullRequest() const;

    QSize minimumSizeHint() const override { return {360, 240}; }

  signals:
    void Hovered(const QString& readOut);
    void PointChosen(double x, double y, double z);
    void RangeChanged(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    int PictureCount() const;
    double Density() const;
    // The view's sample size for the current widget size.
    void FitViewToSize();
    void Request();
    void OnFinished(std::shared_ptr<const PlaneResult> result);
    // Sample position (fractional columns, rows) of a widget position, and
    // the picture it falls in (-1: none).
    int PictureAt(QPointF position, double& column, double& row) const;

    PlaneComputation computation_;
    Frame::DrawnView drawn_;
    bool hasDrawn_ = false;
    Plane plane_ = Plane::XY;
    std::vector<std::int32_t> versions_{kImprovedVersion, kLatticeVersion};
    PlaneView view_;
    std::shared_ptr<const PlaneResult> shown_;
    std::optional<QPointF> dragFrom_;
};

}  // namespace Study
