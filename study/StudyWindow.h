#pragma once

// The study window: follows the main window's draws and shows the 2002 and
// 1985 curves side by side, the plane through the point, and panels of
// further analysis (the ranges, the certified extremes, and whatever is added
// with AddPanel). Plots share the window through splitters, side by side or,
// on a narrow window, one above the other, scrolling where the window is too
// small for them; the read-out under the pointer has a panel of fixed height
// below them, and messages and timing the status bar's fixed lines, so nothing
// a computation writes moves a plot. Copies its picture or its sampled values to the
// clipboard, exports the plane to files, and keeps nothing between runs.

#include <QFutureWatcher>
#include <QMainWindow>
#include <functional>
#include <optional>

#include "DrawnView.h"
#include "PlaneValuesText.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QThreadPool;

namespace Study {

class CurvePlots;
class ElidedLabel;
class PlaneBoundsEditor;
class PlaneWidget;
class ReadOutPanel;
class ReliefLightEditor;

class StudyWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit StudyWindow(QThreadPool* pool, QWidget* parent = nullptr);
    ~StudyWindow() override;

    // Takes a completed draw of the main window; computes only while shown.
    void Follow(const Frame::DrawnView& drawn);

    // Asked to move the main window's point (a double-click in the plane).
    std::function<void(double x, double y, double z)> OnMovePoint;

    // A further panel of analysis, as a tab beside the ranges.
    void AddPanel(QWidget* panel, const QString& title);
    // A further button in the plane's row of buttons, before "Keys".
    void AddPlaneButton(QPushButton* button);

    CurvePlots& Curves() { return *curves_; }
    // Adds each curve's derivative along its axis.
    QCheckBox& DerivativeBox() { return *derivativeBox_; }
    PlaneWidget& Plane() { return *plane_; }
    PlaneBoundsEditor& Bounds() { return *bounds_; }
    QComboBox& PlaneChoice() { return *planeChoice_; }
    QComboBox& VersionChoice() { return *versionChoice_; }
    QComboBox& ColourChoice() { return *colourChoice_; }
    // Value, slope or relief; the relief's light and height.
    QComboBox& ShowChoice() { return *showChoice_; }
    ReliefLightEditor& ReliefLight() { return *reliefLight_; }
    QPushButton& CentreButton() { return *centreButton_; }
    QTabWidget& Panels() { return *panels_; }
    // The read-out under the pointer, in its panel under the plots.
    const ReadOutPanel& ReadOut() const { return *readOut_; }
    // The status bar's lines: the last message, and how the last plane was
    // computed.
    const ElidedLabel& MessageLine() const { return *message_; }
    const ElidedLabel& TimingLine() const { return *timing_; }
    // The ranges and what the window follows, as the "Ranges" panel shows them.
    QString DetailsText() const;
    QDialog* KeysHelp() const { return keysHelp_; }

    // The plane's picture, as Ctrl+C copies it.
    QImage Picture() const;
    // Puts the full-resolution samples of the plane on the clipboard as
    // tab-separated text with a header, computed off the UI thread.
    void CopyValues();
    // Waits for a values copy under way (for tests).
    void WaitForCopy();

    QSize sizeHint() const override;
    // The least size, at most `room` so that the window fits its screen.
    void FitLeastSize(QSize room);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* MakePlaneColumn(QThreadPool* pool);
    QWidget* MakeCurvesColumn();
    void Connect();
    void Refresh();
    void ArrangeColumns();
    void ShowDetails();
    void ShowViewInBounds();
    void ChoosePictures(int index);
    void CopyPicture();
    void ShowKeys();
    void Say(const QString& message);
    // A success clears the message of what came before.
    void ClearMessage();

    Frame::DrawnView drawn_;
    bool hasDrawn_ = false;
    QSplitter* columns_;
    QScrollArea* contentArea_;
    QSplitter* leftColumn_;
    QWidget* planeColumn_;
    QScrollArea* curvesArea_;
    CurvePlots* curves_;
    QCheckBox* derivativeBox_;
    QTabWidget* panels_;
    QPlainTextEdit* details_;
    PlaneWidget* plane_;
    PlaneBoundsEditor* bounds_;
    QComboBox* planeChoice_;
    QComboBox* versionChoice_;
    QComboBox* colourChoice_;
    QComboBox* showChoice_;
    ReliefLightEditor* reliefLight_;
    QHBoxLayout* buttonRow_;
    QPushButton* centreButton_;
    QPushButton* resetButton_;
    QPushButton* copyPictureButton_;
    QPushButton* copyValuesButton_;
    QPushButton* keysButton_;
    ReadOutPanel* readOut_;
    ElidedLabel* message_;
    ElidedLabel* timing_;
    QDialog* keysHelp_ = nullptr;
    QFutureWatcher<PlaneValues> copyWatcher_;
};

}  // namespace Study
