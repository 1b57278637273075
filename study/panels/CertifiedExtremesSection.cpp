#include "CertifiedExtremesSection.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CertifiedExtremes.h"
#include "NoiseFunction.h"
#include "StudyNumbers.h"

namespace Study {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The version under which the main window shows the row's function.
std::int32_t VersionOf(const NoiseUnit::CertifiedExtreme& row) {
    const bool lattice =
        row.function == "pPerlin" || row.function == "noise1985" || row.function == "opnoise1985";
    return lattice ? kLatticeVersion : kImprovedVersion;
}

// Whether the row is of the octave sum the window draws with "octaves" ticked.
bool OctavesOf(const NoiseUnit::CertifiedExtreme& row) {
    return row.function == "opnoise2002" || row.function == "opnoise1985";
}

}  // namespace

CertifiedExtremesSection::CertifiedExtremesSection(QWidget* parent) : QWidget(parent) {
    choice_ = new QComboBox(this);
    choice_->setAccessibleName(QStringLiteral("certified extreme"));
    for (const NoiseUnit::CertifiedExtreme& row : NoiseUnit::CertifiedExtremes())
        choice_->addItem(QStringLiteral("%1 %2 on %3")
                             .arg(Text(row.function), Text(row.extreme), Text(row.domain)));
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
    layout->addLayout(row);
    layout->addWidget(detail_);
    layout->addLayout(action);
    layout->addStretch(1);

    connect(choice_, &QComboBox::currentIndexChanged, this, [this] { ShowChoice(); });
    connect(move_, &QPushButton::clicked, this, [this] { MoveToChoice(); });
    ShowChoice();
}

void CertifiedExtremesSection::ShowChoice() {
    const int index = choice_->currentIndex();
    const auto table = NoiseUnit::CertifiedExtremes();
    if (index < 0 || index >= int(table.size())) {
        detail_->clear();
        move_->setEnabled(false);
        return;
    }
    const NoiseUnit::CertifiedExtreme& row = table[index];
    detail_->setText(
        QStringLiteral("in [%1%2%3]\nreached at %4 with the %5 version%6, where the library "
                       "returns %7")
            .arg(ShortestText(row.lower), ListSeparator(), ShortestText(row.upper),
                 TupleText({ShortestText(row.x), ShortestText(row.y), ShortestText(row.z)}))
            .arg(VersionOf(row))
            .arg(OctavesOf(row) ? QStringLiteral(" and octaves") : QString(),
                 ShortestText(row.value)));
    move_->setEnabled(true);
}

void CertifiedExtremesSection::MoveToChoice() {
    const int index = choice_->currentIndex();
    const auto table = NoiseUnit::CertifiedExtremes();
    if (index < 0 || index >= int(table.size()) || !OnMovePoint) return;
    const NoiseUnit::CertifiedExtreme& row = table[index];
    OnMovePoint(row.x, row.y, row.z, VersionOf(row), OctavesOf(row));
}

}  // namespace Study
