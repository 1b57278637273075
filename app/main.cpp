// Starts the program: the application object, the one window, the event loop.

#include <QApplication>
#include <memory>

#include "ProgramIdentity.h"
#include "TFrameForm.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    App::IdentifyProgram();
    const auto window = std::make_unique<TFrameForm>();
    FrameForm = window.get();
    FrameForm->show();
    return QApplication::exec();
}
