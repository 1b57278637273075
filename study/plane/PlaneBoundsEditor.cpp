#include "PlaneBoundsEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "FieldNumbers.h"
#include "StudyNumbers.h"

namespace Study {

namespace {

// Room for a coordinate of 17 significant digits in the fields.
constexpr int kFieldCharacters = 14;

QLineEdit* MakeField(QWidget* parent, const QString& accessibleName) {
    auto* field = new QLineEdit(parent);
    field->setAccessibleName(accessibleName);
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
    acrossLabel_->setText(QStringLiteral("Ce&ntre %1:").arg(across));
    upLabel_->setText(QStringLiteral("%1:").arg(up));
    const auto show = [tolerance](QLineEdit* field, double value) {
        if (field->hasFocus() && field->isModified()) return;
        field->setText(ShortestTextWithin(value, tolerance));
        field->setCursorPosition(0);
        field->setModified(false);
    };
    show(horizontal_, horizontal);
    show(vertical_, vertical);
    show(width_, width);
}

void PlaneBoundsEditor::Apply() {
    try {
        const double h = Frame::FieldNumber(horizontal_->text());
        const double v = Frame::FieldNumber(vertical_->text());
        const double w = Frame::FieldNumber(width_->text());
        if (!(w > 0)) {
            if (OnFault) OnFault(QStringLiteral("The width must be above 0."));
            return;
        }
        for (QLineEdit* field : {horizontal_, vertical_, width_}) field->setModified(false);
        if (OnApply) OnApply(h, v, w);
    } catch (const std::exception& fault) {
        if (OnFault) OnFault(QString::fromUtf8(fault.what()));
    }
}

}  // namespace Study
