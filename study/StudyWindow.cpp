#include "StudyWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <charconv>
#include <vector>

#include "CurvePlots.h"
#include "ExportDialog.h"
#include "FieldNumbers.h"
#include "NumberText.h"
#include "PlaneRows.h"
#include "PlaneWidget.h"

namespace Study {

namespace {

QString Shortest(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

QLabel* MakeText(QWidget* parent, const QString& accessibleName) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(accessibleName);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, const QString& accessibleName) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(accessibleName);
    return button;
}

}  // namespace

PlaneValues PlaneValuesText(const PlaneRequest& request) {
    PlaneValues values;
    const PlaneView& view = request.view;
    const QString function = request.function == Function::OctaveNoise ? QStringLiteral("opnoise")
                                                                       : QStringLiteral("noise");
    QStringList header{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    for (const std::int32_t version : request.versions)
        header << QStringLiteral("%1 %2").arg(function).arg(version);
    values.text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    std::vector<double> t(static_cast<std::size_t>(std::max(0, view.width)));
    for (std::size_t c = 0; c < t.size(); ++c) t[c] = view.Horizontal(static_cast<double>(c));
    const Axis horizontal = AxesOf(request.plane).horizontal;
    std::vector<std::vector<double>> rows(request.versions.size(), std::vector<double>(t.size()));
    try {
        for (int row = 0; row < view.height; ++row) {
            const Point through =
                PointInPlane(request.plane, request.point, 0.0, view.Vertical(row));
            const Line line{through.x, through.y, through.z, horizontal};
            for (std::size_t v = 0; v < request.versions.size(); ++v)
                NoiseBulk::ExactRow(request.function, request.versions[v], line, t, rows[v]);
            for (std::size_t c = 0; c < t.size(); ++c) {
                const Point p = PointAt(line, t[c]);
                QString lineText = Shortest(p.x) + QLatin1Char('\t') + Shortest(p.y) +
                                   QLatin1Char('\t') + Shortest(p.z);
                for (const auto& versionRow : rows)
                    lineText += QLatin1Char('\t') + QString::fromStdString(Platform::FormatFixed(
                                                        versionRow[c], 17, "."));
                values.text += lineText + QLatin1Char('\n');
                ++values.samples;
            }
        }
    } catch (const std::exception& fault) {
        values = PlaneValues{QString(), QString::fromUtf8(fault.what()), 0};
    }
    return values;
}

StudyWindow::StudyWindow(QThreadPool* pool, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StudyWindow"));
    setWindowTitle(QStringLiteral("Perlin Noise: study"));
    setAccessibleName(QStringLiteral("study window"));
    setMinimumSize(760, 480);

    header_ = MakeText(this, QStringLiteral("what the study window follows"));

    auto* curvesBox = new QGroupBox(QStringLiteral("Versions side by side"), this);
    curves_ = new CurvePlots(curvesBox);
    curveRanges_ = MakeText(curvesBox, QStringLiteral("range of each curve"));
    auto* curvesLayout = new QVBoxLayout(curvesBox);
    curvesLayout->addWidget(curves_, 1);
    curvesLayout->addWidget(curveRanges_);
    // Sections added later (such as the certified extremes) go under the
    // curves, so that they never take height from the plane.
    sections_ = new QVBoxLayout;
    curvesLayout->addLayout(sections_);

    auto* planeBox = new QGroupBox(QStringLiteral("Plane through the point"), this);
    plane_ = new PlaneWidget(pool, planeBox);
    planeChoice_ = new QComboBox(planeBox);
    planeChoice_->addItems({QStringLiteral("xy"), QStringLiteral("xz"), QStringLiteral("yz")});
    planeChoice_->setAccessibleName(QStringLiteral("plane"));
    versionChoice_ = new QComboBox(planeBox);
    versionChoice_->addItems({QStringLiteral("2002 and 1985 side by side"), QStringLiteral("2002"),
                              QStringLiteral("1985")});
    versionChoice_->setAccessibleName(QStringLiteral("versions"));
    versionChoice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* planeLabel = new QLabel(QStringLiteral("&Plane:"), planeBox);
    planeLabel->setBuddy(planeChoice_);
    auto* versionLabel = new QLabel(QStringLiteral("V&ersions:"), planeBox);
    versionLabel->setBuddy(versionChoice_);
    resetButton_ = MakeButton(planeBox, QStringLiteral("&Reset view"),
                              QStringLiteral("reset the view to the main window's frame"));
    resetButton_->setToolTip(QStringLiteral("Back to the main window's frame (Home)"));
    copyPictureButton_ =
        MakeButton(planeBox, QStringLiteral("Copy p&icture"), QStringLiteral("copy picture"));
    copyPictureButton_->setToolTip(QStringLiteral("Copy the plane's picture (Ctrl+C)"));
    copyValuesButton_ =
        MakeButton(planeBox, QStringLiteral("Copy &values"), QStringLiteral("copy sampled values"));
    copyValuesButton_->setToolTip(
        QStringLiteral("Copy the sampled values as tab-separated text (Ctrl+Shift+C)"));
    readOut_ = MakeText(planeBox, QStringLiteral("value under the mouse"));
    planeRange_ = MakeText(planeBox, QStringLiteral("range of the plane's samples"));
    status_ = MakeText(planeBox, QStringLiteral("status"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(planeLabel);
    controls->addWidget(planeChoice_);
    controls->addWidget(versionLabel);
    controls->addWidget(versionChoice_);
    controls->addStretch(1);
    controls->addWidget(resetButton_);
    controls->addWidget(copyPictureButton_);
    controls->addWidget(copyValuesButton_);
    AddExportCommand(this, controls, [this] { return plane_->FullRequest(); });
    auto* planeLayout = new QVBoxLayout(planeBox);
    planeLayout->addLayout(controls);
    planeLayout->addWidget(plane_, 1);
    planeLayout->addWidget(readOut_);
    planeLayout->addWidget(planeRange_);
    planeLayout->addWidget(status_);

    auto* columns = new QHBoxLayout;
    columns->addWidget(curvesBox, 4);
    columns->addWidget(planeBox, 5);
    auto* root = new QVBoxLayout(this);
    root->addWidget(header_);
    root->addLayout(columns, 1);

    setTabOrder(planeChoice_, versionChoice_);
    setTabOrder(versionChoice_, resetButton_);
    setTabOrder(resetButton_, copyPictureButton_);
    setTabOrder(copyPictureButton_, copyValuesButton_);
    setTabOrder(copyValuesButton_, plane_);

    connect(planeChoice_, &QComboBox::currentIndexChanged, this,
            [this](int index) { plane_->SetPlane(static_cast<Study::Plane>(index)); });
    connect(versionChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        using Versions = std::vector<std::int32_t>;
        plane_->SetVersions(index == 0   ? Versions{kImprovedVersion, kLatticeVersion}
                            : index == 1 ? Versions{kImprovedVersion}
                                         : Versions{kLatticeVersion});
    });
    connect(resetButton_, &QPushButton::clicked, plane_, &PlaneWidget::ResetView);
    connect(copyPictureButton_, &QPushButton::clicked, this, &StudyWindow::CopyPicture);
    connect(copyValuesButton_, &QPushButton::clicked, this, &StudyWindow::CopyValues);
    connect(new QShortcut(QKeySequence(Qt::Key_Home), this), &QShortcut::activated, plane_,
            &PlaneWidget::ResetView);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
            &StudyWindow::CopyPicture);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this),
            &QShortcut::activated, this, &StudyWindow::CopyValues);
    connect(plane_, &PlaneWidget::Hovered, readOut_, &QLabel::setText);
    connect(plane_, &PlaneWidget::RangeChanged, planeRange_, &QLabel::setText);
    connect(plane_, &PlaneWidget::PointChosen, this, [this](double x, double y, double z) {
        if (OnMovePoint) OnMovePoint(x, y, z);
    });
    connect(&plane_->Computation(), &PlaneComputation::Finished, this,
            [this](const std::shared_ptr<const PlaneResult>& result) {
                status_->setText(result->request.stride > 1
                                     ? QStringLiteral("Coarse picture; full resolution follows.")
                                     : QStringLiteral("Full resolution."));
            });
    connect(&copyWatcher_, &QFutureWatcher<PlaneValues>::finished, this, [this] {
        const PlaneValues values = copyWatcher_.result();
        if (!values.fault.isEmpty()) {
            status_->setText(QStringLiteral("The values cannot be computed: %1").arg(values.fault));
            return;
        }
        QApplication::clipboard()->setText(values.text);
        status_->setText(
            QStringLiteral("Copied %1 samples as tab-separated text.").arg(values.samples));
    });
    ShowHeader();
}

StudyWindow::~StudyWindow() {
    copyWatcher_.waitForFinished();
}

void StudyWindow::AddSection(QWidget* section) {
    sections_->addWidget(section);
}

void StudyWindow::Follow(const Frame::DrawnView& drawn) {
    drawn_ = drawn;
    hasDrawn_ = true;
    if (isVisible()) Refresh();
}

void StudyWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (hasDrawn_) Refresh();
}

void StudyWindow::Refresh() {
    ShowHeader();
    curves_->Follow(drawn_);
    curveRanges_->setText(curves_->RangeText() +
                          QStringLiteral("\n(Lowest and highest over the samples shown.)"));
    plane_->Follow(drawn_);
}

void StudyWindow::ShowHeader() {
    if (!hasDrawn_) {
        header_->setText(QStringLiteral("Waiting for the main window's first draw."));
        return;
    }
    header_->setText(
        QStringLiteral("Following the main window's last draw: (x, y, z) = (%1, %2, %3); "
                       "frame from %4 to %5; %6; drawn with the %7 version.")
            .arg(Frame::GeneralText(drawn_.x), Frame::GeneralText(drawn_.y),
                 Frame::GeneralText(drawn_.z), Frame::GeneralText(drawn_.left),
                 Frame::GeneralText(drawn_.right),
                 drawn_.octaves ? QStringLiteral("opnoise(5, 0.5, x, y, z)")
                                : QStringLiteral("noise(x, y, z)"))
            .arg(drawn_.version == kImprovedVersion ? kImprovedVersion : kLatticeVersion));
}

QImage StudyWindow::Picture() const {
    return plane_->grab().toImage();
}

void StudyWindow::CopyPicture() {
    QApplication::clipboard()->setImage(Picture());
    status_->setText(QStringLiteral("Copied the picture."));
}

void StudyWindow::CopyValues() {
    if (!hasDrawn_) return;
    copyWatcher_.waitForFinished();
    status_->setText(QStringLiteral("Copying the sampled values…"));
    const PlaneRequest request = plane_->FullRequest();
    copyWatcher_.setFuture(QtConcurrent::run([request] { return PlaneValuesText(request); }));
}

void StudyWindow::WaitForCopy() {
    copyWatcher_.waitForFinished();
    QApplication::processEvents();
}

}  // namespace Study
