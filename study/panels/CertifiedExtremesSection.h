#pragma once

// The certified extremes of both noises, then their certified Lipschitz
// constants, from the noise unit's tables, with a button that moves the main
// window's point to the chosen row's witness under the row's version, with
// "octaves" ticked for an octave sum's row, so that the curves pass through
// it, the value shown is the row's function and the range report covers it.

#include <QWidget>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace Study {

class CertifiedExtremesSection : public QWidget {
    Q_OBJECT

  public:
    explicit CertifiedExtremesSection(QWidget* parent = nullptr);

    // Asked to move the main window's point to the chosen row's witness,
    // under the version and with the octaves setting that evaluate the row's
    // function.
    std::function<void(double x, double y, double z, std::int32_t version, bool octaves)>
        OnMovePoint;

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
