#include "SelectionCopy.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace Study {

namespace {

class SelectionCopy : public QObject {
  public:
    explicit SelectionCopy(QPlainTextEdit* text) : QObject(text), text_(text) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Taking the shortcut's keys here hands them to the text as a key
        // press, which copies the selection.
        if (watched == text_ && event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
            text_->textCursor().hasSelection()) {
            event->accept();
            return true;
        }
        return false;
    }

  private:
    QPlainTextEdit* text_;
};

}  // namespace

void LetCopyKeyCopySelection(QPlainTextEdit* text) {
    text->installEventFilter(new SelectionCopy(text));
}

}  // namespace Study
