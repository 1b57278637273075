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
