/*
 * Builds the study window and passes each completed draw to the curves, the plane and the text of
 * ranges. A draw comes in through Follow and is stored; Refresh hands it on at once if the window
 * is visible, otherwise when it is next shown. Choices, buttons and keys act on the plane or the
 * curves through the connections made in Connect, and their outcome goes to the message line in
 * the status bar. Sampled values are turned into text on another thread and reach the clipboard
 * through copyWatcher_. The widgets must all exist before Connect runs.
 */
#include "StudyWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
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
#include "ReadOutPanel.h"
#include "ReliefLightEditor.h"
#include "SelectionCopy.h"
#include "StudyNumbers.h"
#include "WindowPlacement.h"

namespace Study {

namespace {

// The size it opens at, where the screen has room: tall enough for a curve
// block, a plane of 400 pixels on its shorter side and the read-out.
constexpr QSize kOpeningSize(1040, 970);
// Small enough for a screen of 640 × 512 pixels (1280 × 1024 at twice the
// scale) with the window's frame; what does not fit scrolls.
constexpr QSize kLeastSize(600, 440);
// One above the other, the columns keep this much height each and scroll.
constexpr int kStackedCurvesHeight = 420;
constexpr int kStackedPlaneHeight = 480;

QPushButton* MakeButton(QWidget* parent, const QString& text, const QString& accessibleName,
                        const QString& tip) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(accessibleName);
    button->setToolTip(tip);
    return button;
}

// The order of the items matters to the callers, since the handlers in Connect work from the index
// and not from the text. Filling the list here, before Connect runs, also means that the first
// index set by addItems reaches no handler.
QComboBox* MakeChoice(QWidget* parent, const QStringList& items, const QString& accessibleName) {
    auto* choice = new QComboBox(parent);
    choice->addItems(items);
    choice->setAccessibleName(accessibleName);
    // As wide as its longest item, whatever the window's width.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    choice->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return choice;
}

// The buddy makes the letter after & in the text a key that moves the focus to the control beside
// the label.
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

// The two columns come first, because the resize filter, the export button and Connect all use
// widgets that those calls create. ShowDetails comes last and, with no draw yet, writes the
// waiting text.
StudyWindow::StudyWindow(QThreadPool* pool, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("StudyWindow"));
    setWindowTitle(QStringLiteral("Perlin Noise: study"));
    setAccessibleName(QStringLiteral("study window"));

    columns_ = new QSplitter(Qt::Horizontal, this);
    columns_->setChildrenCollapsible(false);
    columns_->addWidget(MakeCurvesColumn());
    columns_->addWidget(MakePlaneColumn(pool));
    columns_->setStretchFactor(0, 2);
    columns_->setStretchFactor(1, 3);
    // On a screen too small for the columns' least size they scroll, and the
    // read-out and the status bar stay in sight below them.
    contentArea_ = new QScrollArea;
    contentArea_->setWidget(columns_);
    contentArea_->setWidgetResizable(true);
    contentArea_->setFrameShape(QFrame::NoFrame);
    // ArrangeColumns, which this filter calls, reads columns_, leftColumn_ and planeColumn_, so
    // all three must be set before the filter is installed.
    contentArea_->installEventFilter(this);
    readOut_ = new ReadOutPanel;
    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(2);
    centralLayout->addWidget(contentArea_, 1);
    centralLayout->addWidget(readOut_);
    setCentralWidget(central);
    // The lambda reads the plane and the curves when it is called, not now, so what it returns
    // matches the window at that moment. AddPlaneButton needs the button row, which
    // MakePlaneColumn has already filled.
    AddPlaneButton(MakeExportCommand(this, [this] { return ShownBy(*plane_, *curves_); }));

    // Two lines, so that a message naming a field and its limit is whole on
    // a narrow window.
    message_ = new ElidedLabel(QStringLiteral("last message"), this, 2);
    timing_ = new ElidedLabel(QStringLiteral("how the last plane was computed"), this);
    // The timing line as wide as its longest text, whatever it now says.
    timing_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Measured in the label's own font from a sample text with wide numbers. With the width fixed,
    // a new timing text does not change the room left for the message beside it.
    timing_->setFixedWidth(timing_->fontMetrics().horizontalAdvance(
        QStringLiteral("Last plane 99999.9 ms, 64 threads, exact values")));
    statusBar()->addWidget(message_, 1);
    statusBar()->addPermanentWidget(timing_);
    statusBar()->setSizeGripEnabled(true);

    Connect();
    ShowDetails();
}

// Puts the curves above and the tabs below in a vertical splitter, sharing spare height 3 to 2.
// The details text is made here as the one tab present from the start, and AddPanel relies on it
// being the last.
QWidget* StudyWindow::MakeCurvesColumn() {
    leftColumn_ = new QSplitter(Qt::Vertical, this);
    leftColumn_->setChildrenCollapsible(false);
    curves_ = new CurvePlots;
    curvesArea_ = new QScrollArea;
    curvesArea_->setWidget(curves_);
    curvesArea_->setWidgetResizable(true);
    // The curves are resized to the width of the area, so only their height is left to scroll.
    curvesArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    curvesArea_->setAccessibleName(QStringLiteral("versions side by side"));
    derivativeBox_ = new QCheckBox(QStringLiteral("&Derivative along the axis"));
    derivativeBox_->setToolTip(QStringLiteral(
        "Adds each curve's exact derivative along its axis, both versions, on a right-hand axis"));
    auto* curvesColumn = new QWidget;
    auto* curvesLayout = new QVBoxLayout(curvesColumn);
    curvesLayout->setContentsMargins(0, 0, 0, 0);
    curvesLayout->setSpacing(2);
    curvesLayout->addWidget(derivativeBox_);
    curvesLayout->addWidget(curvesArea_, 1);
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
    LetCopyKeyCopySelection(details_);
    panels_->addTab(details_, QStringLiteral("Ranges"));
    leftColumn_->addWidget(curvesColumn);
    leftColumn_->addWidget(panels_);
    leftColumn_->setStretchFactor(0, 3);
    leftColumn_->setStretchFactor(1, 2);
    return leftColumn_;
}

// Creates the plane's controls, then lays them out in rows above the plane, with the bounds editor
// below it. Nothing is connected here, so the order of creation mainly decides the order in which
// Tab visits the controls.
QWidget* StudyWindow::MakePlaneColumn(QThreadPool* pool) {
    auto* column = new QWidget;
    planeColumn_ = column;
    // Connect casts the index of this choice straight to the Plane enumeration, so the items must
    // stay in the order of its values.
    planeChoice_ =
        MakeChoice(column, {QStringLiteral("xy"), QStringLiteral("xz"), QStringLiteral("yz")},
                   QStringLiteral("plane"));
    // ChoosePictures switches on the position in this list: 0 is both versions, 1 and 2 a single
    // one, 3 the difference. A new or moved item needs a change there too.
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
    // The index is cast to PlaneShow in Connect, so these items must also keep the order of that
    // enumeration.
    showChoice_ = MakeChoice(
        column, {QStringLiteral("value"), QStringLiteral("slope"), QStringLiteral("relief")},
        QStringLiteral("what the plane shows"));
    showChoice_->setToolTip(QStringLiteral(
        "The value; the slope |∇f| of the exact gradient; or the relief of h = e·f lit by the "
        "light set below, as bright as max(0, n·l)"));
    reliefLight_ = new ReliefLightEditor(column);
    // The list starts at its first item, the value, for which the light has no effect. The handler
    // of showChoice_ enables the editor when relief is chosen and disables it again for the
    // others.
    reliefLight_->setEnabled(false);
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
    choices->addSpacing(8);
    choices->addWidget(MakeBuddyLabel(column, QStringLiteral("&Show:"), showChoice_));
    choices->addWidget(showChoice_);
    choices->addStretch(1);
    buttonRow_ = new QHBoxLayout;
    for (QPushButton* button : {centreButton_, resetButton_, copyPictureButton_, copyValuesButton_})
        buttonRow_->addWidget(button);
    // The stretch keeps "Keys" at the right-hand end, apart from the buttons that act on the
    // plane.
    buttonRow_->addStretch(1);
    buttonRow_->addWidget(keysButton_);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addLayout(choices);
    layout->addWidget(reliefLight_);
    layout->addLayout(buttonRow_);
    // The plane alone has a stretch factor here, so it takes the spare height of the column.
    layout->addWidget(plane_, 1);
    layout->addWidget(bounds_);
    return column;
}

// Joins controls, keys, plane and editors, and is called once from the constructor; a second call
// would run each lambda twice per signal. Handlers that change the view or the pictures also clear
// the message line, so an old fault does not stay beside a newer success.
void StudyWindow::Connect() {
    connect(planeChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        plane_->SetPlane(static_cast<Study::Plane>(index));
        ClearMessage();
    });
    connect(versionChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        ChoosePictures(index);
        ClearMessage();
    });
    connect(colourChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        plane_->SetColourRange(index == 0 ? ColourRange::Fixed : ColourRange::Fitted);
        ClearMessage();
    });
    connect(derivativeBox_, &QCheckBox::toggled, this, [this](bool shown) {
        curves_->SetDerivativeShown(shown);
        ClearMessage();
    });
    connect(showChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto show = static_cast<PlaneShow>(index);
        reliefLight_->setEnabled(show == PlaneShow::Relief);
        plane_->SetShow(show);
        ClearMessage();
    });
    reliefLight_->OnChanged = [this](const Light& light) {
        plane_->SetLight(light);
        ClearMessage();
    };
    // Shared by the button and the Home key, so that both reset the view and clear the message in
    // the same way.
    const auto resetView = [this] {
        plane_->ResetView();
        ClearMessage();
    };
    connect(centreButton_, &QPushButton::clicked, plane_, &PlaneWidget::CentreOnPoint);
    connect(resetButton_, &QPushButton::clicked, this, resetView);
    connect(copyPictureButton_, &QPushButton::clicked, this, &StudyWindow::CopyPicture);
    connect(copyValuesButton_, &QPushButton::clicked, this, &StudyWindow::CopyValues);
    connect(keysButton_, &QPushButton::clicked, this, &StudyWindow::ShowKeys);
    // Each shortcut is a child of the window and is deleted with it. With Qt's default context it
    // works wherever the focus is within this window, not just in the plane.
    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_Home), resetView);
    shortcut(QKeySequence(Qt::Key_C), [this] { plane_->CentreOnPoint(); });
    shortcut(QKeySequence::Copy, [this] { CopyPicture(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { CopyValues(); });
    // Closing by key goes through closeEvent like closing by mouse, so the message and the
    // read-out are cleared here as well.
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    shortcut(QKeySequence(Qt::Key_F1), [this] { ShowKeys(); });

    connect(plane_, &PlaneWidget::Hovered, readOut_, &ReadOutPanel::Show);
    connect(curves_, &CurvePlots::Hovered, readOut_, &ReadOutPanel::Show);
    connect(plane_, &PlaneWidget::ViewChanged, this, &StudyWindow::ShowViewInBounds);
    connect(plane_, &PlaneWidget::Navigated, this, &StudyWindow::ClearMessage);
    // OnMovePoint is set from outside and may be empty; calling an empty std::function would
    // throw, hence the test.
    connect(plane_, &PlaneWidget::PointChosen, this, [this](double x, double y, double z) {
        if (OnMovePoint) OnMovePoint(x, y, z);
    });
    // Passes typed bounds to the plane, which answers with an empty text when it takes them or
    // with the fault otherwise. The editor learns the outcome from the returned bool, and the user
    // from the message line.
    bounds_->OnApply = [this](double h, double v, double width) {
        const QString fault = plane_->SetCentreAndWidth(h, v, width, bounds_->Names());
        fault.isEmpty() ? ClearMessage() : Say(fault);
        return fault.isEmpty();
    };
    bounds_->OnFault = [this](const QString& fault) { Say(fault); };
    connect(&plane_->Computation(), &PlaneComputation::Finished, this,
            [this](const std::shared_ptr<const PlaneResult>& result) {
                // Runs for results at any stride, so the ranges keep up with the plane while the
                // timing below waits for a full one.
                ShowDetails();
                // A stride above 1 marks a result that skips samples; its time would say little
                // about the full plane, so the line keeps the last full timing. A full result of
                // 0.0123 seconds is shown as 12.3 ms.
                if (result->request.stride > 1) return;
                timing_->SetText(QStringLiteral("Last plane %1 ms, %2 threads, %3")
                                     .arg(QLocale().toString(result->seconds * 1e3, 'f', 1))
                                     .arg(result->threads)
                                     .arg(result->method));
            });
    // Delivered on the window's own thread, where the clipboard may be used. On a fault the
    // handler returns before touching the clipboard, so what was there before stays.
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

// A values copy may still be running on another thread. Waiting here means it has ended before the
// members are destroyed, at the cost of a delay when the copy is long.
StudyWindow::~StudyWindow() {
    copyWatcher_.waitForFinished();
}

QSize StudyWindow::sizeHint() const {
    return kOpeningSize;
}

// The scroll area takes ownership of the panel, and the tabs take ownership of the area. With
// "Ranges" alone the count is 1, so the first panel goes to index 0, the next to index 1, and
// "Ranges" stays last.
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
    // The row has by now made the button a child of this window, as setTabOrder requires. Without
    // these two calls Tab would reach it after "Keys", which was created earlier.
    setTabOrder(copyValuesButton_, button);
    setTabOrder(button, keysButton_);
}

// The flag passed to SetPictures asks for the difference and is true for index 3 alone. Index 0
// shares the default branch: it passes the same two versions, but with the flag false, and so
// shows them side by side.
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

// Stores the draw even while the window is hidden. Several draws in that time simply replace one
// another, and showEvent computes for the last one.
void StudyWindow::Follow(const Frame::DrawnView& drawn) {
    drawn_ = drawn;
    hasDrawn_ = true;
    // A completed draw is a success of its own.
    ClearMessage();
    if (isVisible()) Refresh();
}

void StudyWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // What was said and read belongs to this showing of the window.
    ClearMessage();
    readOut_->Clear();
}

void StudyWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (const QScreen* shown = screen())
        FitLeastSize(shown->availableGeometry().size() - kFrameAllowance);
    // Catches up with a draw that Follow stored while the window was hidden.
    if (hasDrawn_) Refresh();
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored, and then the focus stays where the user left it. When the program shows the
    // window, the plane takes the keys.
    if (!event->spontaneous()) plane_->setFocus();
}

void StudyWindow::FitLeastSize(QSize room) {
    // The room is applied last and so wins over both least sizes. If the layout needs 700 × 400
    // and the room is 640 × 480, the first step gives 700 × 440 and the second 640 × 440.
    setMinimumSize(kLeastSize.expandedTo(QMainWindow::minimumSizeHint()).boundedTo(room));
}

bool StudyWindow::eventFilter(QObject* watched, QEvent* event) {
    // The columns' area is laid out after the window's own resize, and
    // again when the window is first shown.
    if (watched == contentArea_ && event->type() == QEvent::Resize) ArrangeColumns();
    // The resize is only observed; passing it on lets the scroll area lay itself out as usual.
    return QMainWindow::eventFilter(watched, event);
}

// The columns side by side where both fit across at their least widths, else
// one above the other, scrolling down rather than across.
void StudyWindow::ArrangeColumns() {
    // With least widths of 400 and 500 and a handle of 5, an area 905 wide keeps the columns side
    // by side and one of 904 stacks them.
    const int sideBySide = leftColumn_->minimumSizeHint().width() +
                           planeColumn_->minimumSizeHint().width() + columns_->handleWidth();
    const Qt::Orientation orientation =
        contentArea_->width() >= sideBySide ? Qt::Horizontal : Qt::Vertical;
    // Most resizes do not cross the limit, and leaving here spares the splitter a new layout each
    // time.
    if (columns_->orientation() == orientation) return;
    columns_->setOrientation(orientation);
    const bool stacked = orientation == Qt::Vertical;
    // Stacked, the two heights add up to 900 and the handle, and a lower area scrolls. Side by
    // side they must go back to 0, or the window would keep scrolling down where the columns have
    // room.
    leftColumn_->setMinimumHeight(stacked ? kStackedCurvesHeight : 0);
    planeColumn_->setMinimumHeight(stacked ? kStackedPlaneHeight : 0);
}

// Expects drawn_ to hold a real draw, which both callers make sure of. The text is written now and
// again when the plane's computation reports that it has finished.
void StudyWindow::Refresh() {
    curves_->Follow(drawn_);
    plane_->Follow(drawn_);
    ShowDetails();
}

// The way back from the plane to the editor: any change of view, by mouse, key or typed bounds,
// rewrites the fields. The axis names go along because the same fields serve all three planes.
void StudyWindow::ShowViewInBounds() {
    const PlaneAxes axes = AxesOf(plane_->CurrentPlane());
    bounds_->Show(plane_->CentreHorizontal(), plane_->CentreVertical(), plane_->ViewWidth(),
                  plane_->View().step / 2, AxisName(axes.horizontal), AxisName(axes.vertical));
}

QString StudyWindow::DetailsText() const {
    return details_->toPlainText();
}

// Builds the whole text anew from drawn_, the curves and the plane, so callers need not know which
// part has changed.
void StudyWindow::ShowDetails() {
    QStringList lines;
    if (!hasDrawn_) {
        lines << QStringLiteral("Waiting for the main window's first draw.");
    } else {
        // The first arg call fills %1 to %4 together, and the second fills %5, the lowest marker
        // left.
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
    // Setting the text would drop the reader's selection and scroll back to the top, so an
    // unchanged text is left alone.
    if (text != details_->toPlainText()) details_->setPlainText(text);
}

QImage StudyWindow::Picture() const {
    return plane_->Picture();
}

void StudyWindow::Say(const QString& message) {
    message_->SetText(message);
}

void StudyWindow::ClearMessage() {
    message_->SetText(QString());
}

void StudyWindow::CopyPicture() {
    QApplication::clipboard()->setImage(Picture());
    Say(QStringLiteral("Copied the picture."));
}

void StudyWindow::CopyValues() {
    // Before the first draw there is nothing to sample, and the clipboard stays as it is.
    if (!hasDrawn_) return;
    // One copy runs at a time: a second request blocks the window until the first has been
    // computed, then replaces it in the watcher.
    copyWatcher_.waitForFinished();
    Say(QStringLiteral("Copying the sampled values…"));
    const PlaneRequest request = plane_->FullRequest();
    // The task holds its own copy of the request, taken on the window's thread, so moving the
    // plane meanwhile does not change the values copied. The handler set in Connect takes the
    // result from there.
    copyWatcher_.setFuture(QtConcurrent::run([request] { return PlaneValuesText(request); }));
}

void StudyWindow::WaitForCopy() {
    copyWatcher_.waitForFinished();
    // Waiting does not itself run the finished handler, which arrives through the event loop.
    // Processing events lets it fill the clipboard before this returns.
    QApplication::processEvents();
}

// Made on first use and kept, so later calls bring the same dialog to the front; until then
// keysHelp_ is null.
void StudyWindow::ShowKeys() {
    if (!keysHelp_) keysHelp_ = MakeKeysHelp(this);
    keysHelp_->show();
    keysHelp_->raise();
    keysHelp_->activateWindow();
}

}  // namespace Study
