#include "FieldNumbers.h"

#include <QLocale>

#include "NumberText.h"

namespace Frame {

std::string LocaleDecimalSeparator() {
    return QLocale().decimalPoint().toStdString();
}

double FieldNumber(const QString& text) {
    return Platform::TextToDouble(text.toStdString(), LocaleDecimalSeparator());
}

QString GeneralText(double value) {
    return QString::fromStdString(Platform::FormatGeneral(value, LocaleDecimalSeparator()));
}

QString FixedText(double value, int decimals) {
    return QString::fromStdString(Platform::FormatFixed(value, decimals, LocaleDecimalSeparator()));
}

}  // namespace Frame
