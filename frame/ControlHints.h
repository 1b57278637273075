#pragma once

// Hints in English for the controls that the form gives none: what each one
// does, in one short line, shown while the pointer rests on it. The button
// "A" keeps its own hint from the form.

#include <QString>

namespace Frame {

inline const QString kPointXHint = QStringLiteral("x of the point the curves pass through");
inline const QString kPointYHint = QStringLiteral("y of the point the curves pass through");
inline const QString kPointZHint = QStringLiteral("z of the point the curves pass through");
inline const QString kLeftHint = QStringLiteral("Left: the graph's x at the left edge");
inline const QString kTopHint = QStringLiteral("Top: the noise value at the top edge");
inline const QString kRightHint = QStringLiteral("Right: the graph's x at the right edge");
inline const QString kBottomHint = QStringLiteral("Bottom: the noise value at the bottom edge");
inline const QString kValueHint =
    QStringLiteral("The noise at the point, written by the last drawing");
inline const QString kDrawHint =
    QStringLiteral("Draw the curves (Enter in any input field does the same)");
inline const QString kScrollLeftHint = QStringLiteral("Move the graph left by its own width");
inline const QString kScrollRightHint = QStringLiteral("Move the graph right by its own width");
inline const QString kXCurveHint = QStringLiteral("Draw the red curve: x varies, y and z stay");
inline const QString kYCurveHint = QStringLiteral("Draw the green curve: y varies, x and z stay");
inline const QString kZCurveHint = QStringLiteral("Draw the blue curve: z varies, x and y stay");
inline const QString kOctavesHint =
    QStringLiteral("Sum five octaves of the noise, each half as strong as the last");
inline const QString kVersionHint = QStringLiteral("Use the noise of 1985 instead of that of 2002");
// The graph's hint while nothing more telling is shown over it.
inline const QString kGraphHint =
    QStringLiteral("Release a mouse button here to see its graph point in the title");

}  // namespace Frame
