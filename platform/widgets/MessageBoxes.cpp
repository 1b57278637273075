#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace Platform {

namespace {

constexpr Qt::TextInteractionFlags kCopyableText =
    Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;

// The modal boxes: each waits until the user closes it.
class QtMessageBoxes final : public MessageBoxes {
  public:
    void ShowError(const QString& message) override {
        // Over the window that failed, so the user sees what it refers to.
        Show(QMessageBox::Critical, ErrorBoxText(message), QApplication::activeWindow());
    }

    void ShowMessage(const QString& text) override {
        // Without a parent the box stands in the middle of the screen.
        Show(QMessageBox::NoIcon, MessageBoxDisplayText(text), nullptr);
    }

  private:
    static void Show(QMessageBox::Icon icon, const QString& text, QWidget* parent) {
        QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.setTextInteractionFlags(kCopyableText);
        box.exec();
    }
};

MessageBoxes* installedBoxes = nullptr;
QString applicationTitle;

}  // namespace

MessageBoxes& CurrentMessageBoxes() {
    static QtMessageBoxes modalBoxes;
    return installedBoxes ? *installedBoxes : modalBoxes;
}

MessageBoxes* InstallMessageBoxes(MessageBoxes* boxes) {
    return std::exchange(installedBoxes, boxes);
}

QString ErrorBoxText(const QString& message) {
    return message.endsWith(u'.') ? message : message + u'.';
}

QString MessageBoxDisplayText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') {
            shown += c;
            continue;
        }
        shown += u'\n';
        // The other character of a two-character ending belongs to this break.
        const QChar partner = c == u'\n' ? u'\r' : u'\n';
        if (i + 1 < text.size() && text[i + 1] == partner) ++i;
    }
    return shown;
}

void SetApplicationTitle(const QString& title) {
    applicationTitle = title;
}

QString ApplicationTitle() {
    return applicationTitle.isEmpty() ? QApplication::applicationName() : applicationTitle;
}

}  // namespace Platform
