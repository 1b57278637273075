#pragma once

// Versions side by side: for each drawn axis, the 2002 curve (solid) and the
// 1985 curve (dashed) of the same function through the point, the point's
// coordinate dotted, each curve's lowest and highest sample marked, and below
// them the difference 2002 − 1985 on its own axis; every plot with round-tick
// axes along t and along the value. Resting the pointer on a plot gives the
// read-out at its t (both versions and their difference).

#include <QWidget>
#include <optional>
#include <vector>

#include "CurveSampling.h"

namespace Study {

class CurvePlots : public QWidget {
    Q_OBJECT

  public:
    explicit CurvePlots(QWidget* parent = nullptr);

    // Samples anew for a draw; called only while the window is shown.
    void Follow(const Frame::DrawnView& drawn);
    const std::vector<AxisCurves>& Curves() const { return curves_; }
    // The derivative along each curve's axis, for both versions, on a
    // right-hand value axis of its own.
    void SetDerivativeShown(bool shown);
    bool DerivativeShown() const { return derivative_; }
    // The ranges over the shown samples, as text (one line per curve).
    QString RangeText() const;

    // Where the values of curve block b are plotted, and their difference.
    QRect ValueRect(int block) const;
    QRect DifferenceRect(int block) const;
    // The read-out at a position ("" off the plots).
    QString ReadOut(QPointF position) const;

    // Tall enough for every block's value plot to keep its least height.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  signals:
    void Hovered(const QString& readOut);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Resample();
    int Columns() const;
    int BlockCount() const;
    int LeftMargin() const;
    int RightMargin() const;
    void Hover(std::optional<QPointF> position);
    void PaintBlock(QPainter& painter, int block);
    void PaintDerivatives(QPainter& painter, const AxisCurves& curves, const QRect& values) const;

    Frame::DrawnView drawn_;
    bool hasDrawn_ = false;
    bool derivative_ = false;
    std::vector<AxisCurves> curves_;
    std::optional<QPointF> hover_;
};

}  // namespace Study
