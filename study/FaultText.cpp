/*
 * Turns a caught exception into display text by testing its dynamic type against the platform's
 * fault classes one after another. The first match decides the wording, and only the conversion
 * fault carries its own data, the rejected text, into the message.
 */
#include "FaultText.h"

#include "FloatFault.h"

namespace Study {

QString FaultText(const std::exception& fault) {
    if (const auto* conversion = dynamic_cast<const Platform::ConversionError*>(&fault))
        return QStringLiteral("'%1' is not a number")
            .arg(QString::fromStdString(conversion->text()));
    if (dynamic_cast<const Platform::InvalidOperation*>(&fault))
        return QStringLiteral(
            "outside the noise's domain (a coordinate with no 64-bit integer "
            "part, or not a number)");
    if (dynamic_cast<const Platform::DivisionByZero*>(&fault))
        return QStringLiteral("a division by zero");
    if (dynamic_cast<const Platform::FloatOverflow*>(&fault))
        return QStringLiteral("a value beyond the range of doubles");
    // No class above matched, so what() is passed on, read as UTF-8.
    return QString::fromUtf8(fault.what());
}

}  // namespace Study
