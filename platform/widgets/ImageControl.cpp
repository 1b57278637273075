/*
 * Shows a bitmap that a canvas draws on and passes mouse releases to a handler. NewBitmap replaces
 * both and schedules a repaint; painting goes through Image(), which flushes the canvas first.
 */
#include "ImageControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "Bitmap.h"
#include "HandlerRunner.h"

namespace Platform {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
    // The whole area is painted on every paint event.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ImageControl::~ImageControl() = default;

Canvas& ImageControl::NewBitmap(int width, int height) {
    // The old canvas must go while its image is still intact.
    canvas_.reset();
    image_ = MakeBitmap(width, height, devicePixelRatioF());
    canvas_ = std::make_unique<Canvas>(image_);
    update();
    return *canvas_;
}

const QImage& ImageControl::Image() {
    if (canvas_) canvas_->Flush();
    return image_;
}

void ImageControl::paintEvent(QPaintEvent* event) {
    const QImage& bitmap = Image();
    QPainter painter(this);
    // Covers what the bitmap leaves bare, as an opaque widget must.
    painter.fillRect(event->rect(), palette().window());
    if (!bitmap.isNull()) painter.drawImage(QPoint(0, 0), bitmap);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (!OnMouseUp) return;
    const QPointF at = event->position();
    // Floor, not truncation: -0.5 becomes -1, outside the control, instead of 0.
    const int x = static_cast<int>(std::floor(at.x()));
    const int y = static_cast<int>(std::floor(at.y()));
    RunHandler([&] { OnMouseUp(event->button(), event->modifiers(), x, y); });
}

}  // namespace Platform
