#pragma once

// The study window: follows the main window's draws and shows the 2002 and
// 1985 curves side by side and the plane through the point. Copies its picture
// or its sampled values to the clipboard, and exports the plane to files.

#include <QFutureWatcher>
#include <QWidget>
#include <functional>

#include "DrawnView.h"

class QComboBox;
class QLabel;
class QPushButton;
class QThreadPool;
class QVBoxLayout;

namespace Study {

class CurvePlots;
class PlaneWidget;
struct PlaneRequest;

// The plane's samples as tab-separated text, or why they could not be had.
struct PlaneValues {
    QString text;
    QString fault;
    qsizetype samples = 0;
};

// The tab-separated values of a plane request at stride 1: a header line
// (x, y, z and one column per version), then one line per sample in reading
// order; coordinates in the shortest form that reads back exactly, values with
// 17 decimals.
PlaneValues PlaneValuesText(const PlaneRequest& request);

class StudyWindow : public QWidget {
    Q_OBJECT

  public:
    explicit StudyWindow(QThreadPool* pool, QWidget* parent = nullptr);
    ~StudyWindow() override;

    // Takes a completed draw of the main window; computes only while shown.
    void Follow(const Frame::DrawnView& drawn);

    // Asked to move the main window's point (a double-click in the plane).
    std::function<void(double x, double y, double z)> OnMovePoint;

    // Further sections of the window go here, below the plane.
    void AddSection(QWidget* section);

    CurvePlots& Curves() { return *curves_; }
    PlaneWidget& Plane() { return *plane_; }
    QComboBox& PlaneChoice() { return *planeChoice_; }
    QComboBox& VersionChoice() { return *versionChoice_; }

    // The plane's picture, as Ctrl+C copies it.
    QImage Picture() const;
    // Puts the full-resolution samples of the plane on the clipboard as
    // tab-separated text with a header line, computed off the UI thread.
    void CopyValues();
    // Waits for a values copy under way (for tests).
    void WaitForCopy();

    QSize sizeHint() const override { return {1100, 680}; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Refresh();
    void CopyPicture();
    void ShowHeader();

    Frame::DrawnView drawn_;
    bool hasDrawn_ = false;
    QLabel* header_;
    CurvePlots* curves_;
    QLabel* curveRanges_;
    PlaneWidget* plane_;
    QComboBox* planeChoice_;
    QComboBox* versionChoice_;
    QPushButton* resetButton_;
    QPushButton* copyPictureButton_;
    QPushButton* copyValuesButton_;
    QLabel* readOut_;
    QLabel* planeRange_;
    QLabel* status_;
    QVBoxLayout* sections_;
    QFutureWatcher<PlaneValues> copyWatcher_;
};

}  // namespace Study
