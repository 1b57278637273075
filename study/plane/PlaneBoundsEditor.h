#pragma once

// Typed bounds of the plane's view: its centre on the two axes of the plane
// and its width across, in the window's number format. Enter or "Go" applies
// them; the fields show the view's own values whenever it changes and the
// user is not typing in them.

#include <QWidget>
#include <functional>

#include "ViewLimits.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Study {

class PlaneBoundsEditor : public QWidget {
    Q_OBJECT

  public:
    explicit PlaneBoundsEditor(QWidget* parent = nullptr);

    // The view as it now stands, known to `tolerance` (half a sample), and
    // the names of the plane's axes.
    void Show(double horizontal, double vertical, double width, double tolerance,
              const QString& across, const QString& up);

    // The fields' names as their labels give them ("Centre x", "Centre y",
    // "Width"), for messages about them.
    BoundsNames Names() const;

    // Asked to set the view; true when it is set. A text that is no number is
    // reported instead, naming its field.
    std::function<bool(double horizontal, double vertical, double width)> OnApply;
    std::function<void(const QString& fault)> OnFault;

    QLineEdit& Horizontal() { return *horizontal_; }
    QLineEdit& Vertical() { return *vertical_; }
    QLineEdit& Width() { return *width_; }
    QPushButton& Go() { return *go_; }

  private:
    void Apply();

    QLabel* acrossLabel_;
    QLabel* upLabel_;
    QLineEdit* horizontal_;
    QLineEdit* vertical_;
    QLineEdit* width_;
    QPushButton* go_;
    QString across_ = QStringLiteral("x"), up_ = QStringLiteral("y");
};

}  // namespace Study
