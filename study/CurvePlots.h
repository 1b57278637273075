#pragma once

// Versions side by side: for each drawn axis, the 2002 curve (solid) and the
// 1985 curve (dashed) of the same function over the main window's frame, the
// point marked at its coordinate, each curve's lowest and highest sample
// marked, and below them the difference 2002 − 1985 on its own axis.

#include <QWidget>
#include <array>
#include <vector>

#include "DrawnView.h"
#include "NoiseFunction.h"

namespace Study {

// The samples of one curve of one version, and where its extremes fall.
struct CurveSamples {
    std::vector<double> values;
    std::size_t lowIndex = 0, highIndex = 0;
};

struct AxisCurves {
    Axis axis = Axis::X;
    std::vector<double> t;  // from Left to Right, one per pixel column
    CurveSamples improved, lattice;
    QString fault;  // an evaluation failed; nothing else is set
};

// The curves of one axis through the drawn point at `columns` + 1 values of t
// from Left to Right.
AxisCurves SampleAxis(const Frame::DrawnView& drawn, Axis axis, int columns);

class CurvePlots : public QWidget {
    Q_OBJECT

  public:
    explicit CurvePlots(QWidget* parent = nullptr);

    // Samples anew for a draw; called only while the window is shown.
    void Follow(const Frame::DrawnView& drawn);
    const std::vector<AxisCurves>& Curves() const { return curves_; }
    // The ranges over the shown samples, as text (one line per curve).
    QString RangeText() const;

    QSize minimumSizeHint() const override { return {320, 240}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Resample();
    int Columns() const;

    Frame::DrawnView drawn_;
    bool hasDrawn_ = false;
    std::vector<AxisCurves> curves_;
};

}  // namespace Study
