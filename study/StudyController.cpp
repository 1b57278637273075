#include "StudyController.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QThreadPool>
#include <QToolTip>
#include <cmath>

#include "CertifiedExtremesSection.h"
#include "GraphHover.h"
#include "HistogramPanel.h"
#include "MainPoint.h"
#include "NoiseFunction.h"
#include "PlaneAnalysis.h"
#include "PlaneWidget.h"
#include "SpectrumPanel.h"
#include "StudyWindow.h"
#include "TFrameForm.h"
#include "WindowPlacement.h"

namespace Study {

namespace {

// How far the tip keeps from the pointer's column.
constexpr int kTipClearance = 24;
// Where the tooltip puts a tip relative to the position it is given.
const QPoint kTipOffset(2, 16);

}  // namespace

StudyController::StudyController(TFrameForm& form)
    : QObject(&form),
      form_(form),
      window_(std::make_unique<StudyWindow>(QThreadPool::globalInstance())) {
    // Worker threads only read the 1985 tables: fill them here, once.
    NoiseBulk::Prepare();
    form_.OnDrawn = [this](const Frame::DrawnView& drawn) {
        drawn_ = drawn;
        window_->Follow(drawn);
    };
    form_.OnGraphCleared = [this] { drawn_.reset(); };
    window_->OnMovePoint = [this](double x, double y, double z) { MoveMainPoint(form_, x, y, z); };
    auto* extremes = new CertifiedExtremesSection;
    extremes->OnMovePoint = [this](double x, double y, double z, std::int32_t version,
                                   bool octaves) {
        MoveMainPoint(form_, x, y, z, version, octaves);
    };
    window_->AddPanel(extremes, QStringLiteral("Certified extremes"));
    auto* analysis = new PlaneAnalysis(QThreadPool::globalInstance(),
                                       window_->Plane().Computation(), window_.get());
    window_->AddPanel(analysis->Histogram(), QStringLiteral("Distribution"));
    window_->AddPanel(analysis->Spectrum(), QStringLiteral("Spectrum"));
    form_.Image1->setMouseTracking(true);
    form_.Image1->installEventFilter(this);
    form_.installEventFilter(this);
    // The graph's read-out is wanted while the study window is the active one.
    form_.setAttribute(Qt::WA_AlwaysShowToolTips);
    // A function key: no field edits with it and no control of the window
    // answers it, so it takes nothing away.
    auto* open = new QShortcut(QKeySequence(kOpenKey), &form_);
    connect(open, &QShortcut::activated, this, &StudyController::Open);
}

StudyController::~StudyController() {
    form_.OnDrawn = nullptr;
    form_.OnGraphCleared = nullptr;
}

void StudyController::Place() {
    const QScreen* screen = form_.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const QRect graph(form_.Image1->mapToGlobal(QPoint(0, 0)), form_.Image1->size());
    window_->FitLeastSize(available.size() - kFrameAllowance);
    const QRect place =
        OpeningPlace(form_.frameGeometry(), graph, window_->sizeHint() + kFrameAllowance,
                     window_->minimumSize() + kFrameAllowance, available);
    window_->resize(place.size() - kFrameAllowance);
    window_->move(place.topLeft());
}

void StudyController::Open() {
    if (!placed_) {
        Place();
        placed_ = true;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

QString StudyController::GraphTip(int column) const {
    if (!drawn_)
        return QStringLiteral("Nothing is drawn: the last draw did not complete.\n") +
               OpeningHint();
    try {
        return HoverText(*drawn_, ColumnT(*drawn_, column));
    } catch (const std::exception&) {
        return OpeningHint();
    }
}

// Beside the pointer's column, on the side with more of the graph, so that
// the curves at the pointer stay in sight.
void StudyController::ShowTip(QPoint globalPointer, int column) {
    const QString text = GraphTip(column);
    const QRect size = QFontMetrics(QToolTip::font()).boundingRect(QRect(), Qt::AlignLeft, text);
    const int width = size.width() + 2 * 4 + 2;  // the tip's margins and frame
    const bool rightSide = column < form_.Image1->width() / 2;
    const QPoint topLeft(
        rightSide ? globalPointer.x() + kTipClearance : globalPointer.x() - kTipClearance - width,
        globalPointer.y() + kTipClearance);
    QToolTip::showText(topLeft - kTipOffset, text, form_.Image1);
}

bool StudyController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_) {
        if (event->type() == QEvent::Close) window_->close();
        return false;
    }
    switch (event->type()) {
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            ShowTip(help->globalPos(), help->pos().x());
            return true;
        }
        case QEvent::MouseMove: {
            // A tip already showing follows the mouse from column to column.
            const auto* move = static_cast<QMouseEvent*>(event);
            if (QToolTip::isVisible())
                ShowTip(move->globalPosition().toPoint(),
                        static_cast<int>(std::floor(move->position().x())));
            return false;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Open();
            return false;
        default:
            return false;
    }
}

}  // namespace Study
