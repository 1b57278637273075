#pragma once

// The certified extremes of both noises, from the noise unit's table, with a
// button that moves the main window's point to the chosen one, so that the
// curves pass through it and the range report covers it.

#include <QGroupBox>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace Study {

class CertifiedExtremesSection : public QGroupBox {
    Q_OBJECT

  public:
    explicit CertifiedExtremesSection(QWidget* parent = nullptr);

    // Asked to move the main window's point to the chosen extreme's witness.
    std::function<void(double x, double y, double z)> OnMovePoint;

    QComboBox& Choice() { return *choice_; }
    QPushButton& MoveButton() { return *move_; }

  private:
    void MoveToChoice();
    void ShowChoice();

    QComboBox* choice_;
    QLabel* detail_;
    QPushButton* move_;
};

}  // namespace Study
