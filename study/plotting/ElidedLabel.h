#pragma once

// One line of text of a fixed height that never asks for more room: a text
// wider than the label is cut at its end with "…", and the whole text is its
// tooltip and accessible description. Read-outs and status lines use it, so
// that nothing a computation writes can move or resize a plot.

#include <QWidget>

namespace Study {

class ElidedLabel : public QWidget {
    Q_OBJECT

  public:
    explicit ElidedLabel(const QString& accessibleName, QWidget* parent = nullptr);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};

}  // namespace Study
