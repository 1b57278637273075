#pragma once

// The image control: shows a bitmap unscaled at its top-left corner and
// reports mouse releases over it. Each NewBitmap replaces the bitmap and its
// canvas.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "Canvas.h"

namespace Platform {

class ImageControl : public QWidget {
    Q_OBJECT

  public:
    explicit ImageControl(QWidget* parent = nullptr);
    ~ImageControl() override;

    // Discards the bitmap and makes a white one of width × height logical
    // pixels at the control's screen density, with a new canvas at the
    // defaults; returns that canvas.
    Canvas& NewBitmap(int width, int height);

    // The canvas of the current bitmap; nullptr before the first NewBitmap.
    Canvas* CurrentCanvas() { return canvas_.get(); }
    // The current bitmap with everything drawn so far (null before the first
    // NewBitmap).
    const QImage& Image();

    // Released mouse button, modifiers held, and the position in logical
    // pixels relative to the control's top-left corner. Runs as an event
    // handler: a fault shows the error box.
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Declared before the canvas, which draws on it and must go first.
    QImage image_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace Platform
