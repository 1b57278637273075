#include "FieldNumbers.h"

#include <QLocale>

#include "NumberText.h"

namespace Frame {

std::string LocaleDecimalSeparator() {
    return QLocale().decimalPoint().toStdString();
}

// The full stop reads in every locale: the texts stored in the form use it,
// and so does many a number pasted from elsewhere.
double FieldNumber(const QString& text) {
    return Platform::TextToDouble(text.toStdString(), LocaleDecimalSeparator(),
                                  Platform::kDefaultDecimalSeparator);
}

QString GeneralText(double value) {
    return QString::fromStdString(Platform::FormatGeneral(value, LocaleDecimalSeparator()));
}

QString FixedText(double value, int decimals) {
    return QString::fromStdString(Platform::FormatFixed(value, decimals, LocaleDecimalSeparator()));
}

}  // namespace Frame
