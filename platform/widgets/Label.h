#pragma once

// A text that sizes itself to its caption, its left and top edges staying put.

#include <QLabel>

namespace Platform {

class Label : public QLabel {
    Q_OBJECT

  public:
    explicit Label(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void FitToText();
};

}  // namespace Platform
