/*
 * Fills one combo box from two tables, the extremes first and the Lipschitz constants after them,
 * so that a row's index alone tells which table it comes from. A change of the choice rewrites the
 * detail text and enables the button. A click on the button hands the row's witness to the
 * OnMovePoint callback, with the version and the octaves setting derived from the function's name.
 * The index arithmetic relies on the order in which the constructor adds the items.
 */
#include "CertifiedExtremesSection.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CertifiedExtremes.h"
#include "CertifiedLipschitz.h"
#include "NoiseFunction.h"
#include "StudyNumbers.h"

namespace Study {

namespace {

// A string_view need not end in a null character, so its length is passed along.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The version under which the main window shows the function.
std::int32_t VersionOf(std::string_view function) {
    // A name that is not listed here falls to the improved version.
    const bool lattice =
        function == "pPerlin" || function == "noise1985" || function == "opnoise1985";
    return lattice ? kLatticeVersion : kImprovedVersion;
}

// Whether the function is the octave sum the window draws with "octaves" ticked.
bool OctavesOf(std::string_view function) {
    return function == "opnoise2002" || function == "opnoise1985";
}

// The rows of the list: the extremes, then the Lipschitz constants.
int ExtremeCount() {
    // Also the split between the tables: with 8 extremes, list index 10 would be row 2 of the
    // Lipschitz table.
    return int(NoiseUnit::CertifiedExtremes().size());
}
int RowCount() {
    return ExtremeCount() + int(NoiseUnit::CertifiedLipschitzConstants().size());
}

}  // namespace

CertifiedExtremesSection::CertifiedExtremesSection(QWidget* parent) : QWidget(parent) {
    choice_ = new QComboBox(this);
    choice_->setAccessibleName(QStringLiteral("certified extreme"));
    for (const NoiseUnit::CertifiedExtreme& row : NoiseUnit::CertifiedExtremes())
        choice_->addItem(QStringLiteral("%1 %2 on %3")
                             .arg(Text(row.function), Text(row.extreme), Text(row.domain)));
    for (const NoiseUnit::CertifiedLipschitz& row : NoiseUnit::CertifiedLipschitzConstants())
        choice_->addItem(
            QStringLiteral("%1 steepest on %2").arg(Text(row.function), Text(row.domain)));
    detail_ = new QLabel(this);
    detail_->setAccessibleName(QStringLiteral("enclosure and witness"));
    detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detail_->setWordWrap(true);
    move_ = new QPushButton(QStringLiteral("Move the point &there"), this);
    move_->setAccessibleName(QStringLiteral("move the main window's point to the extreme"));

    auto* label = new QLabel(QStringLiteral("Extre&me:"), this);
    label->setBuddy(choice_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(choice_, 1);
    // The button on a line of its own, so that the panel stays narrow.
    auto* action = new QHBoxLayout;
    action->addWidget(move_);
    action->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    // The two rows were made without a parent; addLayout hands them to the outer layout.
    layout->addLayout(row);
    layout->addWidget(detail_);
    layout->addLayout(action);
    layout->addStretch(1);

    // Connected only once the list is filled, since the first item added already changes the
    // current index; the call below then shows the row selected by default.
    connect(choice_, &QComboBox::currentIndexChanged, this, [this] { ShowChoice(); });
    connect(move_, &QPushButton::clicked, this, [this] { MoveToChoice(); });
    ShowChoice();
}

void CertifiedExtremesSection::ShowChoice() {
    const int index = choice_->currentIndex();
    // The index is -1 when nothing is selected, as with both tables empty.
    if (index < 0 || index >= RowCount()) {
        detail_->clear();
        move_->setEnabled(false);
        return;
    }
    if (index < ExtremeCount()) {
        const NoiseUnit::CertifiedExtreme& row = NoiseUnit::CertifiedExtremes()[index];
        // Each arg call fills the lowest-numbered markers left: the four strings take %1 to %4,
        // the version number %5 and the last two strings %6 and %7. Changing the order of the
        // calls would put values in the wrong places.
        detail_->setText(
            QStringLiteral("in [%1%2%3]\nreached at %4 with the %5 version%6, where the library "
                           "returns %7")
                .arg(ShortestText(row.lower), ListSeparator(), ShortestText(row.upper),
                     TupleText({ShortestText(row.x), ShortestText(row.y), ShortestText(row.z)}))
                .arg(VersionOf(row.function))
                .arg(OctavesOf(row.function) ? QStringLiteral(" and octaves") : QString(),
                     ShortestText(row.value)));
    } else {
        const NoiseUnit::CertifiedLipschitz& row =
            NoiseUnit::CertifiedLipschitzConstants()[index - ExtremeCount()];
        // Where truncation makes the function jump, the norm bounds its slope
        // but not its change.
        const QString what =
            NoiseUnit::ContinuousOnDomain(row)
                ? QStringLiteral("largest gradient norm (Lipschitz constant)")
                : QStringLiteral("largest gradient norm (not a Lipschitz constant: the function "
                                 "jumps across cell faces here)");
        // One string more than for an extreme, so the version number lands in %6 and the norm in
        // %8.
        detail_->setText(
            QStringLiteral("%1 in [%2%3%4]\nat %5 with the %6 version%7 the gradient's norm is %8")
                .arg(what, ShortestText(row.lower), ListSeparator(), ShortestText(row.upper),
                     TupleText({ShortestText(row.x), ShortestText(row.y), ShortestText(row.z)}))
                .arg(VersionOf(row.function))
                .arg(OctavesOf(row.function) ? QStringLiteral(" and octaves") : QString(),
                     ShortestText(row.norm)));
    }
    move_->setEnabled(true);
}

void CertifiedExtremesSection::MoveToChoice() {
    const int index = choice_->currentIndex();
    // The callback is empty until the owner sets it, and calling an empty std::function throws.
    if (index < 0 || index >= RowCount() || !OnMovePoint) return;
    if (index < ExtremeCount()) {
        const NoiseUnit::CertifiedExtreme& row = NoiseUnit::CertifiedExtremes()[index];
        // Version and octaves come from the same two helpers as the detail text, so the window
        // moves to the setting the text names.
        OnMovePoint(row.x, row.y, row.z, VersionOf(row.function), OctavesOf(row.function));
    } else {
        const NoiseUnit::CertifiedLipschitz& row =
            NoiseUnit::CertifiedLipschitzConstants()[index - ExtremeCount()];
        OnMovePoint(row.x, row.y, row.z, VersionOf(row.function), OctavesOf(row.function));
    }
}

}  // namespace Study
