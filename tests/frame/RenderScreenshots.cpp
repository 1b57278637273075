// Renders the window to PNG files, for the documentation and for looking at
// it: at start, with all three curves, and with all three as octave sums.
//   frame_screenshots <folder>
#include <QApplication>
#include <QDir>
#include <QTest>

#include "FrameTesting.h"
#include "ProgramIdentity.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    App::IdentifyProgram();
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    const auto form = FrameTesting::OpenWindow();
    const auto save = [&](const char* name) {
        return form->grab().save(folder.filePath(QString::fromLatin1(name)));
    };
    bool saved = save("window.png");
    FrameTesting::Click(form->CheckBox2);
    FrameTesting::Click(form->CheckBox3);
    saved = save("window-xyz.png") && saved;
    FrameTesting::Click(form->CheckBox4);
    saved = save("window-octaves.png") && saved;
    return saved ? 0 : 1;
}
