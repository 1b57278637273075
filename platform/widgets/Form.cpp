#include "Form.h"

#include <QShowEvent>

#include "Fonts.h"
#include "HandlerRunner.h"

namespace Platform {

namespace {

// The form's font, which every control that sets none inherits.
constexpr int kFormFontHeight = -12;

void RunIfSet(const std::function<void()>& handler) {
    if (handler) RunHandler(handler);
}

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {
    setFont(FormFont(kFormFontHeight));
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show is the window system restoring the window, not the
    // program showing it.
    if (event->spontaneous()) return;
    RunIfSet(OnShow);
    if (!shown_) {
        shown_ = true;
        reportedDensity_ = devicePixelRatioF();
        RunIfSet(OnResize);
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    reportedDensity_ = devicePixelRatioF();
    RunIfSet(OnResize);
}

bool Form::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Newer Qt tells of a new density on the same screen with an event of its
    // own; a move to another screen comes as a screen change in every version.
    bool densityMayHaveChanged = event->type() == QEvent::ScreenChangeInternal;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    densityMayHaveChanged =
        densityMayHaveChanged || event->type() == QEvent::DevicePixelRatioChange;
#endif
    if (densityMayHaveChanged && shown_ && devicePixelRatioF() != reportedDensity_) {
        reportedDensity_ = devicePixelRatioF();
        RunIfSet(OnResize);
    }
    return handled;
}

}  // namespace Platform
