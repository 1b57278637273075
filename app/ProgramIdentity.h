#pragma once

// How the program names itself to the desktop: the title its windows and
// boxes carry, the id of its installed desktop entry, and its icon.

#include <QIcon>
#include <QString>

namespace App {

// The id of the installed desktop entry, icon and metainfo.
inline const QString kDesktopId = QStringLiteral("io.github.noiseviewer.PerlinNoise");

// The icon installed into the desktop's icon theme; where the theme has none
// (the program run from its build folder), the same picture built into the
// program.
QIcon ProgramIcon();

// Gives the running application its display name, desktop entry and icon.
// Needs the application object.
void IdentifyProgram();

}  // namespace App
