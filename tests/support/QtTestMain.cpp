// The main of every test program that needs Qt: one application object made
// as the program makes it (Qt is shown no command line, so only Google Test
// reads the arguments), on the offscreen platform unless the caller chose
// another. Built with TESTS_IDENTIFY_PROGRAM, it also names the program as
// the program names itself, so boxes carry the program's title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#ifdef TESTS_IDENTIFY_PROGRAM
#include "ProgramIdentity.h"
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
#ifdef TESTS_IDENTIFY_PROGRAM
    App::IdentifyProgram();
#endif
    // Number texts in the tests use a full stop, whatever the machine's locale;
    // a test of another locale sets it itself.
    QLocale::setDefault(QLocale::c());
    return RUN_ALL_TESTS();
}
