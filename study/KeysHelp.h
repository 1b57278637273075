#pragma once

// The list of every key and mouse action of the study window, shown by F1 or
// the "Keys" button.

#include <QString>

class QWidget;
class QDialog;

namespace Study {

QString KeysHelpText();

// A window showing the list, owned by `parent`; Esc or its button closes it.
QDialog* MakeKeysHelp(QWidget* parent);

}  // namespace Study
