/*
 * Lets the user choose a format, version, size and file, and writes either sampled data or a
 * figure of a plot. SetSource takes what the window shows, and Request joins it with the fields
 * into one value that a worker thread runs. Progress comes back to the UI thread as queued calls
 * and the outcome through the watcher, while a shared flag carries cancellation the other way.
 * Figures skip all this and are painted from the widgets at once. SetRunning decides which fields
 * can be used, from the running state and the chosen format.
 */
#include "ExportDialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

#include "FigureExport.h"
#include "MessageBoxes.h"
#include "PlaneWidget.h"

namespace Study {

namespace {

// A seamless tile starts at this size: square, like the period it holds.
constexpr int kDefaultTileSide = 1024;

// The suffix is kept without its dot, which is added where a file name is built.
struct FormatEntry {
    const char* label;
    const char* suffix;
    const char* filter;
};

// In the order of ExportChoice.
const FormatEntry kFormats[] = {
    {"Picture in the window's colours (PNG)", "png", "PNG pictures (*.png)"},
    {"Height map, 16-bit grey (PNG)", "png", "PNG pictures (*.png)"},
    {"Values, tab-separated (TSV)", "tsv", "Tab-separated values (*.tsv *.txt)"},
    {"Normal map, RGB (PNG)", "png", "PNG pictures (*.png)"},
    {"Figure of the plane with its axes (SVG)", "svg", "SVG figures (*.svg)"},
    {"Figure of the plane with its axes (PDF)", "pdf", "PDF figures (*.pdf)"},
    {"Figure of the curves with their axes (SVG)", "svg", "SVG figures (*.svg)"},
    {"Figure of the curves with their axes (PDF)", "pdf", "PDF figures (*.pdf)"},
};

// Indexes by the enum's value, so kFormats, ExportChoice and the rows of the format list must stay
// in one order; otherwise a format would get another one's suffix and filter.
const FormatEntry& ChoiceOf(ExportChoice choice) {
    return kFormats[static_cast<int>(choice)];
}

// The version choice's entry for the difference of the two versions.
constexpr int kDifferenceData = 0;

// The height scale's field: world units, to a thousandth.
constexpr int kHeightScaleDecimals = 3;

// The range also clamps what DefaultSize and FollowShape set, so a side rounded down to 0 becomes
// 1.
QSpinBox* MakeSideBox(QWidget* parent, const QString& accessibleName) {
    auto* box = new QSpinBox(parent);
    box->setRange(1, kMaxExportSide);
    box->setAccessibleName(accessibleName);
    return box;
}

}  // namespace

ExportSource ShownBy(PlaneWidget& plane, QWidget& curves) {
    // The colour bounds are added below only from a result that succeeded and whose difference
    // setting matches the request: bounds found for a difference would not suit the values of a
    // version, nor the other way round.
    ExportSource source{plane.FullRequest()};
    const std::shared_ptr<const PlaneResult>& shown = plane.Shown();
    // Only the value's colours: a slope's or a relief's are not an export's.
    if (shown && shown->fault.isEmpty() && !shown->pictures.empty() &&
        shown->request.show == PlaneShow::Value &&
        shown->request.difference == source.shown.difference) {
        source.colourLow = shown->pictures.front().colourLow;
        source.colourHigh = shown->pictures.front().colourHigh;
        source.fitted = shown->request.colours == ColourRange::Fitted;
    }
    // A figure is painted from the widgets themselves, so the source carries them beside the
    // request.
    source.curves = &curves;
    source.plane = &plane;
    return source;
}

ExportDialog::ExportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(QStringLiteral("Export"));
    // A single thread, so that two exports cannot overlap in this pool.
    runner_.setMaxThreadCount(1);

    format_ = new QComboBox(this);
    for (const FormatEntry& choice : kFormats) format_->addItem(QString::fromUtf8(choice.label));
    // The cast works because the data formats head the list in ExportFormat's order, which Request
    // relies on too.
    format_->setCurrentIndex(static_cast<int>(ExportFormat::HeightMap));
    format_->setAccessibleName(QStringLiteral("file format"));
    version_ = new QComboBox(this);
    // The data of each entry is what Request reads back: a version number, or kDifferenceData for
    // the difference.
    version_->addItem(QStringLiteral("2002"), kImprovedVersion);
    version_->addItem(QStringLiteral("1985"), kLatticeVersion);
    version_->addItem(QStringLiteral("2002 − 1985"), kDifferenceData);
    version_->setAccessibleName(QStringLiteral("version"));
    seamless_ =
        new QCheckBox(QStringLiteral("&Seamless tile: one period, 256 units, from 0"), this);
    seamless_->setToolTip(
        QStringLiteral("Both versions repeat every 256 units on coordinates from 0 up; the tile "
                       "covers [0, 256) on both axes of the plane and wraps without a seam."));
    width_ = MakeSideBox(this, QStringLiteral("samples across"));
    height_ = MakeSideBox(this, QStringLiteral("samples down"));
    keepShape_ = new QCheckBox(QStringLiteral("&Keep the shape"), this);
    keepShape_->setChecked(true);
    heightScale_ = new QDoubleSpinBox(this);
    heightScale_->setRange(0.0, kMaxHeightScale);
    heightScale_->setDecimals(kHeightScaleDecimals);
    heightScale_->setSingleStep(0.1);
    heightScale_->setValue(NormalMapSettings{}.heightScale);
    heightScale_->setAccessibleName(QStringLiteral("height scale"));
    heightScale_->setToolTip(
        QStringLiteral("The normal map is that of the height h = s · v in world units, v in "
                       "[0, 1] as the height map stores it."));
    bitDepth_ = new QComboBox(this);
    // The data holds the number of bits itself, so Request does not depend on the order of the
    // entries.
    bitDepth_->addItem(QStringLiteral("16 bits per component"), 16);
    bitDepth_->addItem(QStringLiteral("8 bits per component"), 8);
    bitDepth_->setAccessibleName(QStringLiteral("bit depth"));
    green_ = new QComboBox(this);
    green_->addItem(QStringLiteral("Green up (+Y, OpenGL)"), static_cast<int>(GreenAxis::Up));
    green_->addItem(QStringLiteral("Green down (−Y, DirectX)"), static_cast<int>(GreenAxis::Down));
    green_->setAccessibleName(QStringLiteral("green channel"));
    green_->setToolTip(
        QStringLiteral("Up: green grows toward the top of the picture. Down: toward its bottom."));
    path_ = new QLineEdit(this);
    path_->setReadOnly(true);
    path_->setAccessibleName(QStringLiteral("file"));
    auto* browse = new QPushButton(QStringLiteral("&Choose file…"), this);
    exportButton_ = new QPushButton(QStringLiteral("&Export"), this);
    exportButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    progress_ = new QProgressBar(this);
    progress_->setAccessibleName(QStringLiteral("export progress"));
    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);
    // One line that never resizes the dialog; the whole text in its tooltip.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    status_->setAccessibleName(QStringLiteral("export status"));

    auto* size = new QHBoxLayout;
    size->addWidget(width_);
    size->addWidget(new QLabel(QStringLiteral("×"), this));
    size->addWidget(height_);
    size->addWidget(keepShape_);
    auto* file = new QHBoxLayout;
    file->addWidget(path_, 1);
    file->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Format:"), format_);
    form->addRow(QStringLiteral("&Version:"), version_);
    form->addRow(QString(), seamless_);
    form->addRow(QStringLiteral("Si&ze (samples):"), size);
    form->addRow(QStringLiteral("&Height scale (world units):"), heightScale_);
    auto* normal = new QHBoxLayout;
    auto* depthLabel = new QLabel(QStringLiteral("&Bits:"), this);
    depthLabel->setBuddy(bitDepth_);
    auto* greenLabel = new QLabel(QStringLiteral("&Green:"), this);
    greenLabel->setBuddy(green_);
    normal->addWidget(depthLabel);
    normal->addWidget(bitDepth_);
    normal->addWidget(greenLabel);
    normal->addWidget(green_, 1);
    form->addRow(QStringLiteral("Normal map:"), normal);
    form->addRow(QStringLiteral("File:"), file);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addWidget(exportButton_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(closeButton);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addWidget(status_);
    root->addLayout(buttons);
    // Gives the fields their first state. It reads the chosen format and touches the fields and
    // buttons it switches, so they must all exist by now.
    SetRunning(false);

    // A new format gives the file its suffix; whether that file may be
    // replaced is asked when the export starts.
    connect(format_, &QComboBox::currentIndexChanged, this, [this] {
        // The format list is disabled during an export, so a user's change means none is running.
        // The call is made for its other effect: it enables the fields the new format uses.
        SetRunning(false);
        if (path_->text().isEmpty()) return;
        // completeBaseName() drops just the last suffix, so noise.v2.png becomes noise.v2.tsv. A
        // changed path no longer equals confirmed_, which is what makes Start ask; between two PNG
        // formats a .png path and its confirmation both stay.
        const QFileInfo info(path_->text());
        path_->setText(info.dir().filePath(info.completeBaseName() + QLatin1Char('.') +
                                           QString::fromLatin1(ChoiceOf(Choice()).suffix)));
    });
    connect(seamless_, &QCheckBox::toggled, this, &ExportDialog::DefaultSize);
    // Each box drives the other, and followingShape_ keeps the change from coming back.
    connect(width_, &QSpinBox::valueChanged, this, [this] { FollowShape(true); });
    connect(height_, &QSpinBox::valueChanged, this, [this] { FollowShape(false); });
    connect(browse, &QPushButton::clicked, this, &ExportDialog::Browse);
    connect(exportButton_, &QPushButton::clicked, this, &ExportDialog::Start);
    connect(cancelButton_, &QPushButton::clicked, this, &ExportDialog::Cancel);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(&watcher_, &QFutureWatcher<ExportResult>::finished, this, &ExportDialog::OnFinished);
}

ExportDialog::~ExportDialog() {
    // The worker's progress callback posts to this dialog, so the export must have ended before
    // the members are destroyed. Cancelling first means the wait need not last for the whole
    // export.
    Cancel();
    watcher_.waitForFinished();
}

// Takes over a new view but keeps the chosen format and file. The version follows the window: the
// difference if that is shown, else the first shown version, or the first entry when findData()
// does not find it and gives −1.
void ExportDialog::SetSource(const ExportSource& source) {
    // Stored first, because DefaultSize reads the view's size from it.
    source_ = source;
    const PlaneRequest& shown = source.shown;
    if (shown.difference)
        version_->setCurrentIndex(version_->findData(kDifferenceData));
    else if (!shown.versions.empty())
        version_->setCurrentIndex(std::max(0, version_->findData(shown.versions.front())));
    // A path already chosen is kept; an empty one gets a name in the home folder, made from the
    // plane and the format's suffix.
    if (path_->text().isEmpty())
        path_->setText(
            QDir::home().filePath(QStringLiteral("noise-%1.%2")
                                      .arg(QString::fromLatin1(PlaneName(shown.plane)),
                                           QString::fromLatin1(ChoiceOf(Choice()).suffix))));
    // A tile's size does not depend on the view; the view's region does.
    if (!seamless_->isChecked()) DefaultSize();
    // Nothing of the last export's outcome stays on a new opening.
    ShowStatus(QString());
    progress_->reset();
}

ExportChoice ExportDialog::Choice() const {
    return static_cast<ExportChoice>(format_->currentIndex());
}

// Relies on the figure choices standing last in ExportChoice, from PlaneSvg on.
bool ExportDialog::FigureChosen() const {
    return Choice() >= ExportChoice::PlaneSvg;
}

// Copies everything the export needs out of the widgets, so that the worker thread reads none of
// them.
ExportRequest ExportDialog::Request() const {
    const PlaneRequest& shown = source_.shown;
    ExportRequest request;
    // A figure has no ExportFormat, so Picture merely fills the field; Start turns to
    // WriteFigureNow before it builds a request.
    request.format =
        FigureChosen() ? ExportFormat::Picture : static_cast<ExportFormat>(format_->currentIndex());
    request.function = shown.function;
    request.difference = version_->currentData().toInt() == kDifferenceData;
    // kDifferenceData marks a list entry and is not a version number, so a difference carries the
    // number of 2002 here.
    request.version = request.difference ? kImprovedVersion : version_->currentData().toInt();
    request.plane = shown.plane;
    request.point = shown.point;
    request.grid = seamless_->isChecked()
                       ? SeamlessGrid(width_->value(), height_->value())
                       : GridOfView(shown.view, width_->value(), height_->value());
    // The window's colours when it shows what is exported (that version, or
    // the difference), else the fixed ones.
    const bool isShown =
        request.difference
            ? shown.difference
            : !shown.difference && std::find(shown.versions.begin(), shown.versions.end(),
                                             request.version) != shown.versions.end();
    // Fitted bounds suit only what they were fitted to. With 1985 alone in the window, an export
    // of 2002 uses 0 to 1 and an export of the difference −1 to 1.
    request.coloursFitted = source_.fitted && isShown;
    request.colourLow = request.coloursFitted ? source_.colourLow : request.difference ? -1.0 : 0.0;
    request.colourHigh = request.coloursFitted ? source_.colourHigh : 1.0;
    request.normal.bits = bitDepth_->currentData().toInt();
    request.normal.green = static_cast<GreenAxis>(green_->currentData().toInt());
    request.normal.heightScale = heightScale_->value();
    request.path = path_->text();
    return request;
}

void ExportDialog::DefaultSize() {
    // Setting the width would otherwise make FollowShape work out a height of its own; under the
    // flag both sides are set just as given.
    followingShape_ = true;
    const bool tile = seamless_->isChecked();
    width_->setValue(tile ? kDefaultTileSide : source_.shown.view.width);
    height_->setValue(tile ? kDefaultTileSide : source_.shown.view.height);
    followingShape_ = false;
}

// With "Keep the shape", the other side follows the region's proportions: the
// view's, or the square of a tile.
void ExportDialog::FollowShape(bool widthChanged) {
    // setValue() emits valueChanged, which calls this again for the other side. The flag ends that
    // loop, whose rounding could otherwise alter the number the user has just typed.
    if (followingShape_ || !keepShape_->isChecked()) return;
    const bool tile = seamless_->isChecked();
    const PlaneView& view = source_.shown.view;
    // A view of 800 × 600 gives 1.333…, so a width of 400 sets the height to 300, and a height of
    // 300 sets the width to 400. A view without a size counts as square, which avoids dividing by
    // zero. At the ends of a box's range the clamped side may not keep the shape.
    const double aspect = !tile && view.width > 0 && view.height > 0
                              ? static_cast<double>(view.width) / view.height
                              : 1.0;
    followingShape_ = true;
    if (widthChanged)
        height_->setValue(static_cast<int>(std::lround(width_->value() / aspect)));
    else
        width_->setValue(static_cast<int>(std::lround(height_->value() * aspect)));
    followingShape_ = false;
}

void ExportDialog::Browse() {
    const FormatEntry& choice = ChoiceOf(Choice());
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export to"), path_->text(), QString::fromUtf8(choice.filter));
    // A cancelled dialog gives an empty string, which leaves the path and its confirmation as they
    // were.
    if (path.isEmpty()) return;
    path_->setText(path);
    // The file dialog has asked before choosing a file that exists.
    confirmed_ = path;
}

void ExportDialog::Start() {
    if (Busy()) return;
    // Without a file the user is asked for one, and cancelling that choice ends the export as
    // well.
    if (path_->text().isEmpty()) Browse();
    if (path_->text().isEmpty()) return;
    // Asks only about a path not yet confirmed, whether in the file dialog or by an earlier start,
    // so exporting again to the same file replaces it without a question.
    if (path_->text() != confirmed_ && QFileInfo::exists(path_->text()) &&
        QMessageBox::question(this, windowTitle(),
                              QStringLiteral("%1 exists. Replace it?")
                                  .arg(QDir::toNativeSeparators(path_->text()))) !=
            QMessageBox::Yes)
        return;
    confirmed_ = path_->text();
    if (FigureChosen()) {
        WriteFigureNow();
        return;
    }
    // A snapshot for OnFinished: the button that chooses the file stays enabled during the run and
    // can change path_, while the outcome has to name the file this export was for.
    running_ = Request();
    // The 1985 tables are filled here, on the UI thread, before any row
    // thread reads them.
    NoiseBulk::Prepare();
    // A new flag for each export, so that an earlier cancellation does not stop this one. It is
    // shared, so the worker's copy of the callback keeps it alive.
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    ExportControl control;
    control.cancelled = [flag = cancelled_] { return flag->load(); };
    // Runs on the export's threads, where widgets must not be touched, so the two numbers are
    // copied and posted to the UI thread. With the dialog as context, a call still waiting is
    // dropped when the dialog is destroyed.
    control.progress = [this](int done, int rows) {
        QMetaObject::invokeMethod(
            this,
            [this, done, rows] {
                progress_->setMaximum(rows);
                progress_->setValue(done);
            },
            Qt::QueuedConnection);
    };
    // One step of the bar is one row of the grid.
    progress_->setRange(0, running_.grid.Height());
    progress_->setValue(0);
    ShowStatus(QStringLiteral("Computing %1 × %2 samples…")
                   .arg(running_.grid.Width())
                   .arg(running_.grid.Height()));
    SetRunning(true);
    clock_.start();
    // The request and the control go in as copies, so later changes to the fields do not reach the
    // running export.
    watcher_.setFuture(QtConcurrent::run(
        &runner_, [request = running_, control] { return RunExport(request, control); }));
}

// A figure is drawn at once on the UI thread: the plots are widgets, and
// painting them takes a moment.
void ExportDialog::WriteFigureNow() {
    const ExportChoice choice = Choice();
    // Decides both the widget to paint and the title; the choices that are not the plane's are the
    // curves'.
    const bool plane = choice == ExportChoice::PlaneSvg || choice == ExportChoice::PlanePdf;
    QWidget* plot = plane ? source_.plane : source_.curves;
    const QString where = QDir::toNativeSeparators(path_->text());
    if (!plot) return;
    const FigureFormat format =
        choice == ExportChoice::PlaneSvg || choice == ExportChoice::CurvesSvg ? FigureFormat::Svg
                                                                              : FigureFormat::Pdf;
    const ExportResult result = WriteFigure(
        *plot, format, path_->text(),
        plane ? QStringLiteral("The plane through the point") : QStringLiteral("The curves"));
    if (result.outcome == ExportOutcome::Written) {
        ShowStatus(QStringLiteral("Wrote the figure to %1.").arg(where));
        return;
    }
    // The status line keeps the short outcome in view, and the message box gives the cause.
    ShowStatus(QStringLiteral("%1 was not written.").arg(where));
    Platform::CurrentMessageBoxes().ShowError(result.message);
}

void ExportDialog::Cancel() {
    // Only raises the flag: the worker has to look at it, and OnFinished then reports how the
    // export ended. Before the first export there is no flag to raise.
    if (cancelled_) *cancelled_ = true;
}

void ExportDialog::WaitUntilIdle() {
    // This blocks without running the event loop, so processEvents() is needed afterwards to
    // deliver the posted progress and the finished signal that calls OnFinished.
    watcher_.waitForFinished();
    QCoreApplication::processEvents();
}

void ExportDialog::OnFinished() {
    // Comes before the outcome is reported, so that the buttons are back in their idle state while
    // an error message is open.
    SetRunning(false);
    const ExportResult result = watcher_.result();
    const QString where = QDir::toNativeSeparators(running_.path);
    switch (result.outcome) {
        case ExportOutcome::Written:
            // The time is in seconds with one decimal in the dialog's locale: 2345 ms reads 2.3 or
            // 2,3.
            ShowStatus(QStringLiteral("Wrote %1 × %2 to %3 in %4 s.")
                           .arg(running_.grid.Width())
                           .arg(running_.grid.Height())
                           .arg(where)
                           .arg(locale().toString(clock_.elapsed() / 1000.0, 'f', 1)));
            break;
        case ExportOutcome::Cancelled:
            ShowStatus(QStringLiteral("Cancelled; %1 was not written.").arg(where));
            break;
        case ExportOutcome::Failed:
            ShowStatus(QStringLiteral("%1 was not written.").arg(where));
            Platform::CurrentMessageBoxes().ShowError(result.message);
            break;
    }
}

void ExportDialog::ShowStatus(const QString& text) {
    status_->setText(text);
    status_->setToolTip(text);
}

// What is enabled depends on the running state and on the format together, so this is called when
// either changes. Cancel is the one control here that is enabled during a run.
void ExportDialog::SetRunning(bool running) {
    exportButton_->setEnabled(!running);
    cancelButton_->setEnabled(running);
    format_->setEnabled(!running);
    // A figure is the plot as shown: no version, region or size of its own.
    for (QWidget* field :
         std::initializer_list<QWidget*>{version_, seamless_, width_, height_, keepShape_})
        field->setEnabled(!running && !FigureChosen());
    for (QWidget* field : std::initializer_list<QWidget*>{heightScale_, bitDepth_, green_})
        field->setEnabled(!running && Choice() == ExportChoice::NormalMap);
}

QPushButton* MakeExportCommand(QWidget* window, std::function<ExportSource()> shown) {
    // Made once and owned by the window, so its fields keep their settings from one opening to the
    // next.
    auto* dialog = new ExportDialog(window);
    auto* button = new QPushButton(QStringLiteral("E&xport…"), window);
    button->setAccessibleName(QStringLiteral("export to a file"));
    button->setToolTip(
        QStringLiteral("Export the plane, or a figure of the plane or the curves, to a file "
                       "(Ctrl+E)"));
    const auto open = [dialog, shown = std::move(shown)] {
        // While an export runs the dialog just comes to the front: a new source would clear the
        // progress bar and the status line of that export.
        if (!dialog->Busy()) dialog->SetSource(shown());
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    };
    // The button and the shortcut share one action. With the dialog as context, both connections
    // end when it is destroyed.
    QObject::connect(button, &QPushButton::clicked, dialog, open);
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), window),
                     &QShortcut::activated, dialog, open);
    return button;
}

}  // namespace Study
