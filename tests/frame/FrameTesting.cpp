/*
 * Plays the user for the window's tests: OpenWindow gives a form that has drawn once, and the
 * other helpers send its controls Qt key and mouse events. Typing alone leaves the graph as it
 * was; the Enter sent after it makes the form draw. Picture then hands back what stands on the
 * image.
 */
#include "FrameTesting.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "NoiseUnit.h"

namespace FrameTesting {

std::unique_ptr<TFrameForm> OpenWindow() {
    // Set before the form exists, since its opening draw already uses this version and an earlier
    // test may have changed it.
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
    // keyClicks sends nothing for an empty text, so Delete removes the selected text instead.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

void PressEnter(Platform::Edit* field, Qt::KeyboardModifiers modifiers) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return, modifiers);
}

void TypeRangeAndEnter(TFrameForm& form, const QString& left, const QString& right) {
    Type(form.Edit5, left);
    Type(form.Edit7, right);
    PressEnter(form.Edit7);
}

void TypeFrameAndEnter(TFrameForm& form, const QString& left, const QString& top,
                       const QString& right, const QString& bottom) {
    Type(form.Edit5, left);
    Type(form.Edit6, top);
    Type(form.Edit7, right);
    Type(form.Edit8, bottom);
    PressEnter(form.Edit8);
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
    // A deep copy, so later draws leave the returned picture alone.
    return form.Image1->Image().copy();
}

}  // namespace FrameTesting
