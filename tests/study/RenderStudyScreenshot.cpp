// Renders the study window to a PNG file, for the documentation and for
// looking at it: the main window's start with all three curves ticked.
//   study_screenshot <file>
#include <QApplication>
#include <QTest>

#include "FrameTesting.h"
#include "MessageBoxes.h"
#include "PlaneWidget.h"
#include "StudyController.h"
#include "StudyWindow.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::SetApplicationTitle(QStringLiteral("Perlin Noise"));
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("study.png");

    const auto form = FrameTesting::OpenWindow();
    Study::StudyController study(*form);
    FrameTesting::Click(form->CheckBox2);
    FrameTesting::Click(form->CheckBox3);
    study.Open();
    Study::StudyWindow& window = study.Window();
    window.resize(window.sizeHint());
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
    window.Plane().Computation().WaitUntilIdle();
    return window.grab().save(file) ? 0 : 1;
}
