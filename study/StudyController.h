#pragma once

// Joins the study window to the main window: the value under the mouse on the
// graph as a tooltip (whichever window is active, beside the pointer's column
// so that it hides no curve there, and saying so when no draw is complete),
// the study window opened beside the main window by a double-click on the
// graph or by F2, following every completed draw, moving the main window's
// point on request, and closing with the main window.

#include <QObject>
#include <memory>
#include <optional>

#include "DrawnView.h"

class TFrameForm;
class QShortcut;

namespace Study {

class StudyWindow;

class StudyController : public QObject {
    Q_OBJECT

  public:
    explicit StudyController(TFrameForm& form);
    ~StudyController() override;

    // Shows the study window in front; the first time beside the main window.
    void Open();
    StudyWindow& Window() { return *window_; }
    // The last completed draw, if the graph shows one.
    const std::optional<Frame::DrawnView>& Drawn() const { return drawn_; }
    // The graph's tooltip for an image column.
    QString GraphTip(int column) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Place();
    void ShowTip(QPoint globalPointer, int column);

    TFrameForm& form_;
    std::unique_ptr<StudyWindow> window_;
    std::optional<Frame::DrawnView> drawn_;
    bool placed_ = false;
};

}  // namespace Study
