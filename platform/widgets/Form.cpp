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
        RunIfSet(OnResize);
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RunIfSet(OnResize);
}

}  // namespace Platform
