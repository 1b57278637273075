#include "KeysHelp.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Study {

QString KeysHelpText() {
    return QStringLiteral(
        "Keys\n"
        "  F1                 this list\n"
        "  Esc, Ctrl+W        close the study window\n"
        "  Tab, Shift+Tab     next or previous control\n"
        "  Home               back to the main window's frame\n"
        "  C                  centre the plane on the point\n"
        "  Ctrl+C             copy the plane's picture\n"
        "  Ctrl+Shift+C       copy the plane's values as tab-separated text\n"
        "  Ctrl+E             export the plane, or a figure of it or the curves\n"
        "  Alt+underlined     the control of that letter\n"
        "On the plane (when it has the focus, marked by a dashed frame)\n"
        "  arrow keys         pan by a tenth of the picture\n"
        "  + or =, -          zoom in, out about the centre\n"
        "In the centre and width fields\n"
        "  Enter              show the typed view\n"
        "Mouse on the plane\n"
        "  drag               pan\n"
        "  wheel              zoom about the pointer\n"
        "  rest               coordinates and values under the pointer, in the status bar\n"
        "  double-click       move the main window's point there\n"
        "Mouse on the curves\n"
        "  rest               t, both versions and their difference, in the status bar\n"
        "Splitters\n"
        "  drag               share the window between the curves, the panels and the plane\n"
        "In the main window\n"
        "  F2, double-click on the graph   open the study window\n"
        "  rest on the graph  the values at the pointer's column");
}

QDialog* MakeKeysHelp(QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Study window: keys and mouse"));
    dialog->setAccessibleName(QStringLiteral("keys and mouse actions"));
    auto* text = new QPlainTextEdit(KeysHelpText(), dialog);
    text->setReadOnly(true);
    text->setFont(QFont(QStringLiteral("monospace")));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setAccessibleName(QStringLiteral("list of keys"));
    const QFontMetrics metrics(text->font());
    text->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('m')) * 86,
                         metrics.lineSpacing() * 18);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    return dialog;
}

}  // namespace Study
