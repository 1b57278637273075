/*
 * Three number boxes in a row, for azimuth, elevation and exaggeration, are the only store of the
 * light's settings. A change in one of them calls OnChanged with a Light read afresh from all
 * three, so the listener gets a complete set and need not merge fields. The constructor makes the
 * boxes first, then lays them out with their labels, and connects them last.
 */
#include "ReliefLightEditor.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>

namespace Study {

namespace {

// Heights up to a hundred times the noise's: beyond, every slope faces the
// light or turns from it and the relief is black and white.
constexpr double kLeastExaggeration = 0.01;
constexpr double kMostExaggeration = 100.0;

// Range and decimals are set before the value, because the box clamps and rounds a value by the
// limits in force when it arrives. The parent owns the box.
QDoubleSpinBox* MakeBox(QWidget* parent, double low, double high, double value, int decimals,
                        const QString& suffix, const QString& accessibleName, const QString& tip) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setAccessibleName(accessibleName);
    box->setToolTip(tip);
    // A value is taken when typed in full, not at each key.
    box->setKeyboardTracking(false);
    return box;
}

// The buddy gives the text's & its effect: the shortcut moves the focus to that box, which must
// therefore exist already.
QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

ReliefLightEditor::ReliefLightEditor(QWidget* parent) : QWidget(parent) {
    azimuth_ = MakeBox(this, 0, 360, kDefaultAzimuth, 1, QStringLiteral("°"),
                       QStringLiteral("light's azimuth"),
                       QStringLiteral("Where the light comes from, in degrees clockwise from the "
                                      "picture's up"));
    // Stepping up from 360 goes on at 0, so the light can be turned round without a stop.
    azimuth_->setWrapping(true);
    elevation_ = MakeBox(this, 0, 90, kDefaultElevation, 1, QStringLiteral("°"),
                         QStringLiteral("light's elevation"),
                         QStringLiteral("How high the light stands, in degrees above the plane"));
    exaggeration_ = MakeBox(this, kLeastExaggeration, kMostExaggeration, kDefaultExaggeration, 2,
                            QString(), QStringLiteral("vertical exaggeration"),
                            QStringLiteral("e in the height field h = e·f that the relief shades"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeLabel(this, QStringLiteral("Light: azim&uth"), azimuth_));
    layout->addWidget(azimuth_);
    layout->addWidget(MakeLabel(this, QStringLiteral("e&levation"), elevation_));
    layout->addWidget(elevation_);
    layout->addSpacing(8);
    layout->addWidget(MakeLabel(this, QStringLiteral("&Height ×"), exaggeration_));
    layout->addWidget(exaggeration_);
    layout->addStretch(1);
    // Connected after the initial values are set, so construction itself reports nothing.
    for (QDoubleSpinBox* box : {azimuth_, elevation_, exaggeration_})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            if (OnChanged) OnChanged(Current());
        });
}

Light ReliefLightEditor::Current() const {
    return Light{azimuth_->value(), elevation_->value(), exaggeration_->value()};
}

}  // namespace Study
