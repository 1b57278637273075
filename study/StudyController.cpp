#include "StudyController.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QThreadPool>
#include <QToolTip>

#include "CertifiedExtremesSection.h"
#include "GraphHover.h"
#include "MainPoint.h"
#include "NoiseFunction.h"
#include "StudyWindow.h"
#include "TFrameForm.h"

namespace Study {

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
    window_->OnMovePoint = [this](double x, double y, double z) { MoveMainPoint(form_, x, y, z); };
    auto* extremes = new CertifiedExtremesSection;
    extremes->OnMovePoint = window_->OnMovePoint;
    window_->AddSection(extremes);
    form_.Image1->setMouseTracking(true);
    form_.Image1->installEventFilter(this);
    form_.installEventFilter(this);
    // A function key: no field edits with it and no control of the window
    // answers it, so it takes nothing away.
    auto* open = new QShortcut(QKeySequence(kOpenKey), &form_);
    connect(open, &QShortcut::activated, this, &StudyController::Open);
}

StudyController::~StudyController() {
    form_.OnDrawn = nullptr;
}

void StudyController::Open() {
    window_->show();
    window_->raise();
    window_->activateWindow();
}

QString StudyController::GraphTip(int column) const {
    if (!drawn_) return OpeningHint();
    try {
        return HoverText(*drawn_, ColumnT(*drawn_, column));
    } catch (const std::exception&) {
        return OpeningHint();
    }
}

bool StudyController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_) {
        if (event->type() == QEvent::Close) window_->close();
        return false;
    }
    switch (event->type()) {
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), GraphTip(help->pos().x()), form_.Image1);
            return true;
        }
        case QEvent::MouseMove: {
            // A tip already showing follows the mouse from column to column.
            const auto* move = static_cast<QMouseEvent*>(event);
            if (QToolTip::isVisible())
                QToolTip::showText(move->globalPosition().toPoint(),
                                   GraphTip(static_cast<int>(std::floor(move->position().x()))),
                                   form_.Image1);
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
