#pragma once

// Joins the study window to the main window: the value under the mouse on the
// graph as a tooltip, the study window opened by a double-click on the graph
// or by F2, following every completed draw, moving the main window's point on
// request, and closing with the main window.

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

    // Shows the study window in front.
    void Open();
    StudyWindow& Window() { return *window_; }
    // The last completed draw, if any.
    const std::optional<Frame::DrawnView>& Drawn() const { return drawn_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString GraphTip(int column) const;

    TFrameForm& form_;
    std::unique_ptr<StudyWindow> window_;
    std::optional<Frame::DrawnView> drawn_;
};

}  // namespace Study
