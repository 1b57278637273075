#pragma once

// The study window's export: the plane it shows (or one seamless period of
// it), in one version or as their difference, written to a file as a
// picture, a 16-bit height map, a normal map or tab-separated values, at a
// chosen size; or a figure of the curves or of the plane, with their axes, as
// SVG or PDF. The plane's export runs off the UI thread with a progress bar
// and a Cancel button in the dialog, which leaves both windows usable; a
// failed export shows one error box. Each opening starts with a clear status.

#include <QDialog>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

#include "PlaneComputation.h"
#include "PlaneExport.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace Study {

// What the window shows when the dialog opens.
struct ExportSource {
    PlaneRequest shown;  // function, versions or difference, plane, point, view
    // The colours of the pictures shown: the span of the map, and whether
    // it is fitted to the samples.
    double colourLow = 0.0, colourHigh = 1.0;
    bool fitted = false;
    // The plots a figure draws.
    QWidget* curves = nullptr;
    QWidget* plane = nullptr;
};

class PlaneWidget;

// What `plane` shows, with the curves beside it.
ExportSource ShownBy(PlaneWidget& plane, QWidget& curves);

// The dialog's formats: the plane's files, then the figures.
enum class ExportChoice {
    Picture,
    HeightMap,
    Values,
    NormalMap,
    PlaneSvg,
    PlanePdf,
    CurvesSvg,
    CurvesPdf
};

class ExportDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ExportDialog(QWidget* parent = nullptr);
    ~ExportDialog() override;

    // What the window shows: its function, versions, plane, point, view and
    // colours. The status and progress of an earlier export are cleared.
    void SetSource(const ExportSource& source);
    ExportChoice Choice() const;
    // The request the dialog's fields describe.
    ExportRequest Request() const;
    // Starts the export the fields describe (the Export button).
    void Start();
    // Abandons the export under way (the Cancel button).
    void Cancel();
    bool Busy() const { return watcher_.isRunning(); }
    // Waits until no export is under way, handling its result (for tests).
    void WaitUntilIdle();

    QComboBox& FormatChoice() { return *format_; }
    QComboBox& VersionChoice() { return *version_; }
    QCheckBox& SeamlessBox() { return *seamless_; }
    QSpinBox& WidthBox() { return *width_; }
    QSpinBox& HeightBox() { return *height_; }
    QDoubleSpinBox& HeightScaleBox() { return *heightScale_; }
    QComboBox& BitDepthChoice() { return *bitDepth_; }
    QComboBox& GreenChoice() { return *green_; }
    QLineEdit& PathEdit() { return *path_; }
    QPushButton& ExportButton() { return *exportButton_; }
    QPushButton& CancelButton() { return *cancelButton_; }
    QLabel& Status() { return *status_; }
    QProgressBar& Progress() { return *progress_; }

  private:
    void Browse();
    void DefaultSize();
    void FollowShape(bool widthChanged);
    void OnFinished();
    void SetRunning(bool running);
    void ShowStatus(const QString& text);

    bool FigureChosen() const;
    void WriteFigureNow();

    ExportSource source_;
    QComboBox* format_;
    QComboBox* version_;
    QCheckBox* seamless_;
    QSpinBox* width_;
    QSpinBox* height_;
    QCheckBox* keepShape_;
    QDoubleSpinBox* heightScale_;
    QComboBox* bitDepth_;
    QComboBox* green_;
    QLineEdit* path_;
    QPushButton* exportButton_;
    QPushButton* cancelButton_;
    QProgressBar* progress_;
    QLabel* status_;
    bool followingShape_ = false;
    QString confirmed_;   // a path the user agreed to replace
    QThreadPool runner_;  // one thread, so exports never take the plane's
    QFutureWatcher<ExportResult> watcher_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    ExportRequest running_;
    QElapsedTimer clock_;
};

// Makes the "Export…" button and adds Ctrl+E to `window`; both open the
// export dialog on what `shown` returns at that moment. The caller places the
// button.
QPushButton* MakeExportCommand(QWidget* window, std::function<ExportSource()> shown);

}  // namespace Study
