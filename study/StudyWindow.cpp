#include "StudyWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "CurvePlots.h"
#include "ElidedLabel.h"
#include "ExportDialog.h"
#include "KeysHelp.h"
#include "PlaneBoundsEditor.h"
#include "PlaneWidget.h"
#include "StudyNumbers.h"

namespace Study {

namespace {

// The size it opens at, where the screen has room: tall enough for a curve
// block and a plane of 400 pixels on its shorter side.
constexpr QSize kOpeningSize(1040, 940);
// Below this the plots are too small to read.
constexpr QSize kLeastSize(760, 520);

QPushButton* MakeButton(QWidget* parent, const QString& text, const QString& accessibleName,
                        const QString& tip) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(accessibleName);
    button->setToolTip(tip);
    return button;
}

QComboBox* MakeChoice(QWidget* parent, const QStringList& items, const QString& accessibleName) {
    auto* choice = new QComboBox(parent);
    choice->addItems(items);
    choice->setAccessibleName(accessibleName);
    // As wide as its longest item, whatever the window's width.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    choice->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return choice;
}

QLabel* MakeBuddyLabel(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QString AxisName(Axis axis) {
    return axis == Axis::X   ? QStringLiteral("x")
           : axis == Axis::Y ? QStringLiteral("y")
                             : QStringLiteral("z");
}

}  // namespace

StudyWindow::StudyWindow(QThreadPool* pool, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("StudyWindow"));
    setWindowTitle(QStringLiteral("Perlin Noise: study"));
    setAccessibleName(QStringLiteral("study window"));
    setMinimumSize(kLeastSize);

    columns_ = new QSplitter(Qt::Horizontal, this);
    columns_->setChildrenCollapsible(false);
    columns_->addWidget(MakeCurvesColumn());
    columns_->addWidget(MakePlaneColumn(pool));
    columns_->setStretchFactor(0, 2);
    columns_->setStretchFactor(1, 3);
    setCentralWidget(columns_);
    AddPlaneButton(MakeExportCommand(this, [this] { return ShownBy(*plane_, *curves_); }));

    readOut_ = new ElidedLabel(QStringLiteral("value under the pointer"), this);
    message_ = new ElidedLabel(QStringLiteral("last message"), this);
    timing_ = new ElidedLabel(QStringLiteral("how the last plane was computed"), this);
    // The timing line as wide as its longest text, whatever it now says.
    timing_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    timing_->setFixedWidth(timing_->fontMetrics().horizontalAdvance(
        QStringLiteral("Last plane 99999.9 ms, 64 threads, exact values")));
    statusBar()->addWidget(readOut_, 3);
    statusBar()->addWidget(message_, 1);
    statusBar()->addPermanentWidget(timing_);
    statusBar()->setSizeGripEnabled(true);

    Connect();
    ShowDetails();
}

QWidget* StudyWindow::MakeCurvesColumn() {
    leftColumn_ = new QSplitter(Qt::Vertical, this);
    leftColumn_->setChildrenCollapsible(false);
    curves_ = new CurvePlots;
    curvesArea_ = new QScrollArea;
    curvesArea_->setWidget(curves_);
    curvesArea_->setWidgetResizable(true);
    curvesArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    curvesArea_->setAccessibleName(QStringLiteral("versions side by side"));
    panels_ = new QTabWidget;
    panels_->setAccessibleName(QStringLiteral("analysis panels"));
    // Every tab's title whole: the tab bar's width sets the column's least
    // width, and so the window's, rather than scrolling titles cut mid-word.
    panels_->setUsesScrollButtons(false);
    details_ = new QPlainTextEdit;
    details_->setReadOnly(true);
    details_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    details_->setAccessibleName(QStringLiteral("ranges and what the window follows"));
    // Tab moves on to the next control rather than into the text.
    details_->setTabChangesFocus(true);
    panels_->addTab(details_, QStringLiteral("Ranges"));
    leftColumn_->addWidget(curvesArea_);
    leftColumn_->addWidget(panels_);
    leftColumn_->setStretchFactor(0, 3);
    leftColumn_->setStretchFactor(1, 2);
    return leftColumn_;
}

QWidget* StudyWindow::MakePlaneColumn(QThreadPool* pool) {
    auto* column = new QWidget;
    planeChoice_ =
        MakeChoice(column, {QStringLiteral("xy"), QStringLiteral("xz"), QStringLiteral("yz")},
                   QStringLiteral("plane"));
    versionChoice_ = MakeChoice(column,
                                {QStringLiteral("2002 and 1985"), QStringLiteral("2002"),
                                 QStringLiteral("1985"), QStringLiteral("2002 − 1985")},
                                QStringLiteral("versions"));
    versionChoice_->setToolTip(QStringLiteral(
        "Both versions side by side, one of them, or their difference in a diverging map"));
    colourChoice_ = MakeChoice(column, {QStringLiteral("fixed"), QStringLiteral("fitted")},
                               QStringLiteral("colour range"));
    colourChoice_->setToolTip(
        QStringLiteral("Colours over the fixed range 0 to 1 (a difference: -1 to 1), or fitted to "
                       "the samples shown"));
    centreButton_ = MakeButton(
        column, QStringLiteral("&Centre on point"), QStringLiteral("centre the plane on the point"),
        QStringLiteral("Centre the plane on the point at the same zoom (C)"));
    resetButton_ = MakeButton(column, QStringLiteral("&Reset view"),
                              QStringLiteral("reset the view to the main window's frame"),
                              QStringLiteral("Back to the main window's frame (Home)"));
    copyPictureButton_ =
        MakeButton(column, QStringLiteral("Copy p&icture"), QStringLiteral("copy picture"),
                   QStringLiteral("Copy the plane's picture (Ctrl+C)"));
    copyValuesButton_ =
        MakeButton(column, QStringLiteral("Copy &values"), QStringLiteral("copy sampled values"),
                   QStringLiteral("Copy the sampled values as tab-separated text (Ctrl+Shift+C)"));
    keysButton_ = MakeButton(column, QStringLiteral("&Keys"), QStringLiteral("keys and mouse"),
                             QStringLiteral("Every key and mouse action of this window (F1)"));
    plane_ = new PlaneWidget(pool, column);
    bounds_ = new PlaneBoundsEditor(column);

    auto* choices = new QHBoxLayout;
    choices->addWidget(MakeBuddyLabel(column, QStringLiteral("&Plane:"), planeChoice_));
    choices->addWidget(planeChoice_);
    choices->addSpacing(8);
    choices->addWidget(MakeBuddyLabel(column, QStringLiteral("V&ersions:"), versionChoice_));
    choices->addWidget(versionChoice_);
    choices->addSpacing(8);
    choices->addWidget(MakeBuddyLabel(column, QStringLiteral("C&olours:"), colourChoice_));
    choices->addWidget(colourChoice_);
    choices->addStretch(1);
    buttonRow_ = new QHBoxLayout;
    for (QPushButton* button : {centreButton_, resetButton_, copyPictureButton_, copyValuesButton_})
        buttonRow_->addWidget(button);
    buttonRow_->addStretch(1);
    buttonRow_->addWidget(keysButton_);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addLayout(choices);
    layout->addLayout(buttonRow_);
    layout->addWidget(plane_, 1);
    layout->addWidget(bounds_);
    return column;
}

void StudyWindow::Connect() {
    connect(planeChoice_, &QComboBox::currentIndexChanged, this,
            [this](int index) { plane_->SetPlane(static_cast<Study::Plane>(index)); });
    connect(versionChoice_, &QComboBox::currentIndexChanged, this, &StudyWindow::ChoosePictures);
    connect(colourChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        plane_->SetColourRange(index == 0 ? ColourRange::Fixed : ColourRange::Fitted);
    });
    connect(centreButton_, &QPushButton::clicked, plane_, &PlaneWidget::CentreOnPoint);
    connect(resetButton_, &QPushButton::clicked, plane_, &PlaneWidget::ResetView);
    connect(copyPictureButton_, &QPushButton::clicked, this, &StudyWindow::CopyPicture);
    connect(copyValuesButton_, &QPushButton::clicked, this, &StudyWindow::CopyValues);
    connect(keysButton_, &QPushButton::clicked, this, &StudyWindow::ShowKeys);
    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_Home), [this] { plane_->ResetView(); });
    shortcut(QKeySequence(Qt::Key_C), [this] { plane_->CentreOnPoint(); });
    shortcut(QKeySequence::Copy, [this] { CopyPicture(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { CopyValues(); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    shortcut(QKeySequence(Qt::Key_F1), [this] { ShowKeys(); });

    connect(plane_, &PlaneWidget::Hovered, readOut_, &ElidedLabel::SetText);
    connect(curves_, &CurvePlots::Hovered, readOut_, &ElidedLabel::SetText);
    connect(plane_, &PlaneWidget::ViewChanged, this, &StudyWindow::ShowViewInBounds);
    connect(plane_, &PlaneWidget::PointChosen, this, [this](double x, double y, double z) {
        if (OnMovePoint) OnMovePoint(x, y, z);
    });
    bounds_->OnApply = [this](double h, double v, double width) {
        plane_->SetCentreAndWidth(h, v, width);
    };
    bounds_->OnFault = [this](const QString& fault) { Say(fault); };
    connect(&plane_->Computation(), &PlaneComputation::Finished, this,
            [this](const std::shared_ptr<const PlaneResult>& result) {
                ShowDetails();
                if (result->request.stride > 1) return;
                timing_->SetText(QStringLiteral("Last plane %1 ms, %2 threads, %3")
                                     .arg(QLocale().toString(result->seconds * 1e3, 'f', 1))
                                     .arg(result->threads)
                                     .arg(result->method));
            });
    connect(&copyWatcher_, &QFutureWatcher<PlaneValues>::finished, this, [this] {
        const PlaneValues values = copyWatcher_.result();
        if (!values.fault.isEmpty()) {
            Say(QStringLiteral("The values cannot be computed: %1").arg(values.fault));
            return;
        }
        QApplication::clipboard()->setText(values.text);
        Say(QStringLiteral("Copied %1 samples as tab-separated text (full stops).")
                .arg(QLocale().toString(values.samples)));
    });
}

StudyWindow::~StudyWindow() {
    copyWatcher_.waitForFinished();
}

QSize StudyWindow::sizeHint() const {
    return kOpeningSize;
}

void StudyWindow::AddPanel(QWidget* panel, const QString& title) {
    auto* area = new QScrollArea;
    area->setWidget(panel);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Before the ranges, which are there to look things up; the first panel
    // added is the one shown at the start.
    panels_->insertTab(panels_->count() - 1, area, title);
    panels_->setCurrentIndex(0);
}

void StudyWindow::AddPlaneButton(QPushButton* button) {
    // Before the stretch and "Keys", after "Copy values".
    buttonRow_->insertWidget(buttonRow_->indexOf(copyValuesButton_) + 1, button);
    setTabOrder(copyValuesButton_, button);
    setTabOrder(button, keysButton_);
}

void StudyWindow::ChoosePictures(int index) {
    using Versions = std::vector<std::int32_t>;
    switch (index) {
        case 1:
            plane_->SetPictures(Versions{kImprovedVersion}, false);
            break;
        case 2:
            plane_->SetPictures(Versions{kLatticeVersion}, false);
            break;
        default:
            plane_->SetPictures(Versions{kImprovedVersion, kLatticeVersion}, index == 3);
    }
}

void StudyWindow::Follow(const Frame::DrawnView& drawn) {
    drawn_ = drawn;
    hasDrawn_ = true;
    if (isVisible()) Refresh();
}

void StudyWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Panels are added after construction; the least size holds all of them.
    setMinimumSize(kLeastSize.expandedTo(QMainWindow::minimumSizeHint()));
    if (hasDrawn_) Refresh();
    if (!event->spontaneous()) plane_->setFocus();
}

void StudyWindow::Refresh() {
    curves_->Follow(drawn_);
    plane_->Follow(drawn_);
    ShowDetails();
}

void StudyWindow::ShowViewInBounds() {
    const PlaneAxes axes = AxesOf(plane_->CurrentPlane());
    bounds_->Show(plane_->CentreHorizontal(), plane_->CentreVertical(), plane_->ViewWidth(),
                  plane_->View().step / 2, AxisName(axes.horizontal), AxisName(axes.vertical));
}

QString StudyWindow::DetailsText() const {
    return details_->toPlainText();
}

void StudyWindow::ShowDetails() {
    QStringList lines;
    if (!hasDrawn_) {
        lines << QStringLiteral("Waiting for the main window's first draw.");
    } else {
        lines << QStringLiteral(
                     "Following the main window's last draw: (x, y, z) = %1; frame "
                     "from %2 to %3; %4; drawn with the %5 version.")
                     .arg(TupleText({ShortestText(drawn_.x), ShortestText(drawn_.y),
                                     ShortestText(drawn_.z)}),
                          ShortestText(drawn_.left), ShortestText(drawn_.right),
                          drawn_.octaves ? QStringLiteral("opnoise(5, 0.5, x, y, z)")
                                         : QStringLiteral("noise(x, y, z)"))
                     .arg(drawn_.version == kImprovedVersion ? kImprovedVersion : kLatticeVersion);
        lines << QString() << QStringLiteral("Curves, over the samples shown:")
              << curves_->RangeText() << QString() << plane_->RangeText();
    }
    const QString text = lines.join(QLatin1Char('\n'));
    if (text != details_->toPlainText()) details_->setPlainText(text);
}

QImage StudyWindow::Picture() const {
    return plane_->grab().toImage();
}

void StudyWindow::Say(const QString& message) {
    message_->SetText(message);
}

void StudyWindow::CopyPicture() {
    QApplication::clipboard()->setImage(Picture());
    Say(QStringLiteral("Copied the picture."));
}

void StudyWindow::CopyValues() {
    if (!hasDrawn_) return;
    copyWatcher_.waitForFinished();
    Say(QStringLiteral("Copying the sampled values…"));
    const PlaneRequest request = plane_->FullRequest();
    copyWatcher_.setFuture(QtConcurrent::run([request] { return PlaneValuesText(request); }));
}

void StudyWindow::WaitForCopy() {
    copyWatcher_.waitForFinished();
    QApplication::processEvents();
}

void StudyWindow::ShowKeys() {
    if (!keysHelp_) keysHelp_ = MakeKeysHelp(this);
    keysHelp_->show();
    keysHelp_->raise();
    keysHelp_->activateWindow();
}

}  // namespace Study
