#pragma once

// Ctrl+C in a read-only text with text selected copies that text, ahead of
// the window's shortcut on the same keys that copies the plane's picture.

class QPlainTextEdit;

namespace Study {

void LetCopyKeyCopySelection(QPlainTextEdit* text);

}  // namespace Study
