#pragma once

// Text of a fixed height (one line, or a few wrapped at word boundaries) that
// never asks for more room: a text that still does not fit is cut at its end
// with "…", and the whole text is its tooltip and accessible description.
// Status lines use it, so that nothing a computation writes can move or
// resize a plot.

#include <QWidget>

namespace Study {

class ElidedLabel : public QWidget {
    Q_OBJECT

  public:
    explicit ElidedLabel(const QString& accessibleName, QWidget* parent = nullptr, int lines = 1);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    // Whether the whole text is drawn, uncut.
    bool Whole() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The text as drawn, wrapped at the width when there are several lines.
    QString Drawn() const;

    QString text_;
    int lines_;
};

}  // namespace Study
