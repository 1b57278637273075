/*
 * Draws a text in a widget whose size hints follow from the font and the line count alone, so a
 * new text needs a repaint but no new layout. SetText stores the text, and each paint breaks it
 * afresh through Drawn at the current width. Whole runs the same breaking, so its answer can
 * change when the widget is resized.
 */
#include "ElidedLabel.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace Study {

namespace {

constexpr int kPreferredCharacters = 40;

}  // namespace

ElidedLabel::ElidedLabel(const QString& accessibleName, QWidget* parent, int lines)
    : QWidget(parent), lines_(std::max(1, lines)) {
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setToolTip(text);
    setAccessibleDescription(text);
    update();
}

QSize ElidedLabel::sizeHint() const {
    return {fontMetrics().averageCharWidth() * kPreferredCharacters,
            lines_ * fontMetrics().lineSpacing() + 2};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, lines_ * fontMetrics().lineSpacing() + 2};
}

QString ElidedLabel::Drawn() const {
    // Line breaks of the text read as spaces; lines are broken at the width.
    QString words = text_;
    words.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(words, font());
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        // The last line allowed takes all the remaining text, not just what the layout fitted, so
        // that elidedText sees the overflow and cuts it. With lines_ = 1 the first line does so at
        // once.
        if (static_cast<int>(lines.size()) == lines_ - 1) {
            lines << fontMetrics().elidedText(words.mid(line.textStart()), Qt::ElideRight, width());
            break;
        }
        lines << words.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

bool ElidedLabel::Whole() const {
    QString drawn = Drawn();
    QString words = text_;
    // Wrapping swaps spaces for line breaks, so both are ignored; a cut text still differs by its
    // "…".
    return drawn.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')) ==
           words.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().windowText().color());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, Drawn());
}

}  // namespace Study
