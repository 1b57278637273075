#pragma once

// The read-out under the pointer, in a panel of fixed height: the point (or
// t), the values of both versions with their difference, and both
// versions' gradients, never cut. The
// text wraps at the panel's width and scrolls if it still needs more room;
// it can be selected and copied. When the pointer leaves the plots the panel
// keeps the last read-out and says that it is the last one.

#include <QPlainTextEdit>

namespace Study {

class ReadOutPanel : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit ReadOutPanel(QWidget* parent = nullptr);

    // The read-out where the pointer now is; an empty one (the pointer left
    // the plots) keeps the last read-out, marked as such.
    void Show(const QString& readOut);
    // Nothing shown (the window closed).
    void Clear();

    // The read-out shown, without the line that says whose it is.
    const QString& ReadOut() const { return readOut_; }
    // Whether the pointer has left the place the read-out is of.
    bool Left() const { return left_; }

  private:
    void ShowText();

    QString readOut_;
    bool left_ = false;
};

}  // namespace Study
