#pragma once

// The relief's light and height, as the user sets them under the plane's
// choices: the light's azimuth and elevation in degrees and the vertical
// exaggeration e of the height field h = e·f. Each change is reported at once.

#include <QWidget>
#include <functional>

#include "PlaneShow.h"

class QDoubleSpinBox;

namespace Study {

class ReliefLightEditor : public QWidget {
    Q_OBJECT

  public:
    explicit ReliefLightEditor(QWidget* parent = nullptr);

    Light Current() const;
    QDoubleSpinBox& Azimuth() { return *azimuth_; }
    QDoubleSpinBox& Elevation() { return *elevation_; }
    QDoubleSpinBox& Exaggeration() { return *exaggeration_; }

    std::function<void(const Light&)> OnChanged;

  private:
    QDoubleSpinBox* azimuth_;
    QDoubleSpinBox* elevation_;
    QDoubleSpinBox* exaggeration_;
};

}  // namespace Study
