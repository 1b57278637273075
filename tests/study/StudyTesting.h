#pragma once

// What the study window's tests share: the main window opened as the program
// opens it, with the study window joined to it, and exact number texts.

#include <QString>
#include <memory>

#include "FrameTesting.h"
#include "NumberText.h"
#include "StudyController.h"
#include "StudyWindow.h"

namespace StudyTesting {

struct Windows {
    std::unique_ptr<TFrameForm> form;
    std::unique_ptr<Study::StudyController> study;
    // The study window, shown at its opening size and at full resolution.
    Study::StudyWindow& OpenStudy();
    Windows() = default;
    Windows(Windows&&) = default;
    ~Windows();
};

// The main window at start with the study window joined (not yet shown).
Windows OpenWindows();

// Waits until the plane's computation is done and its results are shown.
void Idle(Study::StudyWindow& window);

inline QString Fixed17(double value) {
    return QString::fromStdString(Platform::FormatFixed(value, 17));
}
inline QString General(double value) {
    return QString::fromStdString(Platform::FormatGeneral(value));
}

}  // namespace StudyTesting
