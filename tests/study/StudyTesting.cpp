#include "StudyTesting.h"

#include <QTest>

#include "PlaneWidget.h"

namespace StudyTesting {

Windows OpenWindows() {
    Windows windows;
    windows.form = FrameTesting::OpenWindow();
    windows.study = std::make_unique<Study::StudyController>(*windows.form);
    // The controller follows draws from now on; draw once so it has one.
    FrameTesting::Click(windows.form->Button1);
    return windows;
}

Study::StudyWindow& Windows::OpenStudy() {
    study->Open();
    Study::StudyWindow& window = study->Window();
    // Where the screen leaves no room beside the main window the study window
    // opens small; the tests look at it at the size it is made for.
    window.resize(window.sizeHint());
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
    window.Plane().Computation().WaitUntilIdle();
    return window;
}

void Idle(Study::StudyWindow& window) {
    window.Plane().Computation().WaitUntilIdle();
    QApplication::processEvents();
}

Windows::~Windows() {
    // The study window goes before the main window it is joined to.
    study.reset();
}

}  // namespace StudyTesting
