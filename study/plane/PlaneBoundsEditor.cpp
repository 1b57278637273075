/*
 * Builds a row of three number fields and a button, and turns what is typed into one request to
 * set the view. Show writes the view's numbers into the fields, and Apply goes the other way,
 * parsing the texts and handing them to OnApply, or the first failure to OnFault. The two
 * directions meet in each field's modified flag, which guards a half-typed number from Show until
 * Apply has succeeded.
 */
#include "PlaneBoundsEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "FieldNumbers.h"
#include "FloatFault.h"
#include "StudyNumbers.h"

namespace Study {

namespace {

// Room for a coordinate of 17 significant digits in the fields.
constexpr int kFieldCharacters = 14;

QLineEdit* MakeField(QWidget* parent, const QString& accessibleName) {
    auto* field = new QLineEdit(parent);
    field->setAccessibleName(accessibleName);
    // Measured in the field's own font, so the minimum follows the font size instead of being a
    // fixed number of pixels.
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kFieldCharacters);
    return field;
}

}  // namespace

PlaneBoundsEditor::PlaneBoundsEditor(QWidget* parent) : QWidget(parent) {
    acrossLabel_ = new QLabel(QStringLiteral("Ce&ntre x:"), this);
    horizontal_ = MakeField(this, QStringLiteral("centre of the view across"));
    upLabel_ = new QLabel(QStringLiteral("y:"), this);
    vertical_ = MakeField(this, QStringLiteral("centre of the view up"));
    auto* widthLabel = new QLabel(QStringLiteral("&Width:"), this);
    width_ = MakeField(this, QStringLiteral("width of the view"));
    go_ = new QPushButton(QStringLiteral("&Go"), this);
    go_->setAccessibleName(QStringLiteral("show the typed view"));
    go_->setToolTip(QStringLiteral("Show the typed centre and width (Enter in a field)"));
    acrossLabel_->setBuddy(horizontal_);
    upLabel_->setBuddy(vertical_);
    widthLabel->setBuddy(width_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(acrossLabel_);
    row->addWidget(horizontal_, 1);
    row->addWidget(upLabel_);
    row->addWidget(vertical_, 1);
    row->addWidget(widthLabel);
    row->addWidget(width_, 1);
    row->addWidget(go_);
    for (QLineEdit* field : {horizontal_, vertical_, width_})
        connect(field, &QLineEdit::returnPressed, this, &PlaneBoundsEditor::Apply);
    connect(go_, &QPushButton::clicked, this, &PlaneBoundsEditor::Apply);
}

void PlaneBoundsEditor::Show(double horizontal, double vertical, double width, double tolerance,
                             const QString& across, const QString& up) {
    across_ = across;
    up_ = up;
    acrossLabel_->setText(QStringLiteral("Ce&ntre %1:").arg(across));
    upLabel_->setText(QStringLiteral("%1:").arg(up));
    const auto show = [tolerance](QLineEdit* field, double value) {
        // Both conditions are needed: a focused but untouched field still follows the view, and an
        // edited field that has lost the focus is overwritten. The other fields update either way.
        if (field->hasFocus() && field->isModified()) return;
        field->setText(ShortestTextWithin(value, tolerance));
        // setText leaves the cursor at the end, which would scroll a long number to its last
        // digits; the start shows its sign and leading digits.
        field->setCursorPosition(0);
        field->setModified(false);
    };
    show(horizontal_, horizontal);
    show(vertical_, vertical);
    show(width_, width);
}

// Built from the axis names of the last Show, or x and y before the first.
BoundsNames PlaneBoundsEditor::Names() const {
    return {QStringLiteral("Centre %1").arg(across_), QStringLiteral("Centre %1").arg(up_),
            QStringLiteral("Width")};
}

void PlaneBoundsEditor::Apply() {
    const BoundsNames names = Names();
    double values[3] = {};
    const std::pair<QLineEdit*, QString> fields[3] = {
        {horizontal_, names.across}, {vertical_, names.up}, {width_, names.width}};
    for (int i = 0; i < 3; ++i) {
        const QString text = fields[i].first->text();
        try {
            values[i] = Frame::FieldNumber(text);
        } catch (const Platform::FloatOverflow&) {
            if (OnFault)
                OnFault(QStringLiteral("%1: %2 is beyond the range of doubles.")
                            .arg(fields[i].second, text.trimmed()));
            // The first bad field in the order across, up, width ends the attempt, so OnApply gets
            // three parsed numbers or is not called.
            return;
        } catch (const std::exception&) {
            if (OnFault)
                OnFault(QStringLiteral("%1: '%2' is not a number.").arg(fields[i].second, text));
            return;
        }
    }
    // A refused view leaves the flags set, so the typed text in the focused field survives the
    // next Show and can be corrected.
    if (OnApply && OnApply(values[0], values[1], values[2]))
        for (QLineEdit* field : {horizontal_, vertical_, width_}) field->setModified(false);
}

}  // namespace Study
