/*
 * Holds the help list as one fixed text and builds a dialog around it, sized from that text. The
 * text is measured in the font that displays it, then the wanted size is limited by the parent's
 * screen. The caller shows the dialog. Closing it only hides it, as no delete-on-close is set
 * here, so it lives until its parent or the caller deletes it.
 */
#include "KeysHelp.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace Study {

namespace {

// Lines shown at the least, and room for the dialog's margins and its button.
constexpr int kLeastLines = 10;
constexpr int kFrameRoom = 80;
// A few pixels for a cursor and rounding.
constexpr int kSlack = 4;

}  // namespace

// The columns are aligned with spaces and rely on the fixed-width font set in MakeKeysHelp. The
// text is only a description and binds no key, so a changed shortcut has to be changed here too.
// Its longest line decides the dialog's width and its number of lines the height.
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
        "In the relief's azimuth, elevation and height fields\n"
        "  Enter              light the relief as typed\n"
        "  Up, Down, wheel    step the value\n"
        "In the read-out and the ranges, with text selected\n"
        "  Ctrl+C             copy the selected text\n"
        "Mouse on the plane\n"
        "  drag               pan\n"
        "  wheel              zoom about the pointer\n"
        "  rest               coordinates, values and gradients under the pointer, in the\n"
        "                     read-out panel\n"
        "  double-click       move the main window's point there\n"
        "Mouse on the curves\n"
        "  rest               t, both versions, their difference and their gradients, in the\n"
        "                     read-out panel\n"
        "Splitters\n"
        "  drag               share the window between the curves, the panels and the plane\n"
        "In the main window\n"
        "  F2                 open the study window\n"
        "  double-click       on the graph: open the study window\n"
        "  rest               on the graph: the values at the pointer's column");
}

QDialog* MakeKeysHelp(QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Study window: keys and mouse"));
    dialog->setAccessibleName(QStringLiteral("keys and mouse actions"));
    auto* text = new QPlainTextEdit(KeysHelpText(), dialog);
    text->setReadOnly(true);
    text->setFont(QFont(QStringLiteral("monospace")));
    // Without wrapping each entry stays on its own line, which the height computed from the line
    // count relies on; a line too long for the view scrolls sideways.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setAccessibleName(QStringLiteral("list of keys"));
    // Wide enough for the longest line beside the scroll bar, and as tall as
    // the list, where the screen allows; on a smaller screen the list
    // scrolls.
    const QFontMetrics metrics(text->font());
    // Widths are compared in pixels, not characters, so the result holds even if the system
    // substitutes a proportional font.
    int longest = 0;
    const QStringList lines = KeysHelpText().split(QLatin1Char('\n'));
    for (const QString& line : lines) longest = std::max(longest, metrics.horizontalAdvance(line));
    // What the text edit needs around its text: the document's margin and the frame on both sides,
    // and the vertical scroll bar. The margin is a floating-point number and is rounded up, so
    // that the longest line isn't cut short by a fraction of a pixel.
    const int margins = static_cast<int>(std::ceil(2 * text->document()->documentMargin())) +
                        2 * text->frameWidth() + text->verticalScrollBar()->sizeHint().width();
    const int wide = longest + margins + kSlack;
    // Without a parent no screen is consulted, and the largest widget size stands in for the room,
    // so that the minimums below pick the wanted size.
    const QScreen* screen = parent ? parent->screen() : nullptr;
    const QSize room = screen ? screen->availableGeometry().size() - QSize(kFrameRoom, kFrameRoom)
                              : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The edit's minimum stays narrower than the dialog's limit by kFrameRoom, or the layout would
    // force the dialog past it. With 1024 by 768 pixels available, the dialog gets at most 944 by
    // 688 and the edit a minimum width of at most 864.
    text->setMinimumWidth(std::min(wide, room.width() - kFrameRoom));
    text->setMinimumHeight(metrics.lineSpacing() * kLeastLines);
    dialog->resize(
        std::min(room.width(), wide + kFrameRoom),
        std::min(room.height(), metrics.lineSpacing() * int(lines.size()) + margins + kFrameRoom));
    // A Close button has the reject role, so its click arrives as rejected().
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    return dialog;
}

}  // namespace Study
