// Starts the program: the application object, the one window, the event loop.

#include <QApplication>
#include <memory>

#include "ProgramIdentity.h"
#include "StudyController.h"
#include "TFrameForm.h"

int main(int /*argc*/, char** argv) {
    // The program has no command line: Qt is shown the program's name only,
    // so its own options (-style, -qwindowgeometry, ...) cannot change the window.
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    App::IdentifyProgram();
    const auto window = std::make_unique<TFrameForm>();
    FrameForm = window.get();
    // The study window, its tooltip on the graph and its keys; it closes with
    // the window and goes before it.
    Study::StudyController study(*FrameForm);
    FrameForm->show();
    return QApplication::exec();
}
