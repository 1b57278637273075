#pragma once

// A top-level window as the program's window expects it: a general-purpose
// Tag, a caption, a client area set by width and height, and show and resize
// events. Controls are placed on it at absolute pixel positions.

#include <QString>
#include <QWidget>
#include <functional>

namespace Platform {

class Form : public QWidget {
    Q_OBJECT

  public:
    explicit Form(QWidget* parent = nullptr);

    // Free for the window's own use; 0 when the form is created.
    int Tag = 0;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // The area inside the border and title bar, in pixels.
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int pixels) { resize(pixels, height()); }
    void SetClientHeight(int pixels) { resize(width(), pixels); }

    // Run as event handlers: a fault shows the error box. OnShow runs each time
    // the form is about to appear. OnResize runs at every size change, and once
    // more right after the first OnShow, since the window opens with a size
    // report whether or not its size changed. A move to a screen of another
    // density changes the size in device pixels and is reported too, so that
    // what the window draws for its size is drawn again at the new density.
    std::function<void()> OnShow;
    std::function<void()> OnResize;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    bool shown_ = false;
    // Device pixels per pixel at the last size report.
    qreal reportedDensity_ = 0;
};

}  // namespace Platform
