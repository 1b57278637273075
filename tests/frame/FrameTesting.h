#pragma once

// What the window's tests share: a window opened as the program opens it,
// and the fields typed into as a user would. Boxes are recorded with
// TestSupport::RecordingBoxes.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

#include "RecordingBoxes.h"
#include "TFrameForm.h"

namespace FrameTesting {

// A window shown as at start-up (so it has drawn once), with the noise
// version back at its initial kImprovedVersion.
std::unique_ptr<TFrameForm> OpenWindow();

// Replaces a field's text as typing would, without pressing Enter.
void Type(Platform::Edit* field, const QString& text);
// Releases a mouse button over a pixel of a control (any pixel, (0, 0) too).
void ReleaseMouse(QWidget* control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                  QPoint pixel);
// Releases Enter in the field (focus given first).
void PressEnter(Platform::Edit* field, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types Left and Right and presses Enter in the Right field: the graph drawn
// over a new X range.
void TypeRangeAndEnter(TFrameForm& form, const QString& left, const QString& right);
// Types the whole frame and presses Enter in the Bottom field.
void TypeFrameAndEnter(TFrameForm& form, const QString& left, const QString& top,
                       const QString& right, const QString& bottom);
// Clicks a button or a check box with the mouse.
void Click(QWidget* control);

// The picture on the image, as drawn so far.
QImage Picture(TFrameForm& form);

}  // namespace FrameTesting

// Readable texts in the tests' failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}
QT_END_NAMESPACE
