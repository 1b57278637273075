#include "FrameTesting.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "NoiseUnit.h"

namespace FrameTesting {

RecordedBoxes::RecordedBoxes() : previous_(Platform::InstallMessageBoxes(this)) {}

RecordedBoxes::~RecordedBoxes() {
    Platform::InstallMessageBoxes(previous_);
}

std::unique_ptr<TFrameForm> OpenWindow() {
    NoiseUnit::NoiseVersion = NoiseUnit::kImprovedVersion;
    auto form = std::make_unique<TFrameForm>();
    form->show();
    form->activateWindow();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(form.get());
    return form;
}

void Type(Platform::Edit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

void PressEnter(Platform::Edit* field, Qt::KeyboardModifiers modifiers) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return, modifiers);
}

void ReleaseMouse(QWidget* control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                  QPoint pixel) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pixel),
                        control->mapToGlobal(QPointF(pixel)), button, Qt::NoButton, modifiers);
    QApplication::sendEvent(control, &release);
}

void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

QImage Picture(TFrameForm& form) {
    return form.Image1->Image().copy();
}

}  // namespace FrameTesting
