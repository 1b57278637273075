#include "ProgramIdentity.h"

#include <QApplication>
#include <QImageReader>

#include "MessageBoxes.h"
#include "WindowDesign.h"

namespace App {

QIcon ProgramIcon() {
    QIcon builtIn(QStringLiteral(":/icons/%1.png").arg(kDesktopId));
    // The scalable picture needs Qt's SVG support, which not every system has.
    if (QImageReader::supportedImageFormats().contains("svg"))
        builtIn.addFile(QStringLiteral(":/icons/%1.svg").arg(kDesktopId));
    return QIcon::fromTheme(kDesktopId, builtIn);
}

void IdentifyProgram() {
    Platform::SetApplicationTitle(Frame::kTitle);
    QGuiApplication::setDesktopFileName(kDesktopId);
    QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace App
