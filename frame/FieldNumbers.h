#pragma once

// The window's numbers as the user reads and types them: written with the
// decimal separator of the user's locale, read with it or a full stop.

#include <QString>
#include <string>

namespace Frame {

// The decimal separator of the user's current locale, as UTF-8.
std::string LocaleDecimalSeparator();

// The number in a field's text, stored as a double; the decimal separator is
// the locale's or a full stop (one of them at most). Raises the conversion
// error quoting the text, or the overflow error beyond the double range.
double FieldNumber(const QString& text);

// 15 significant digits, plain or scientific (the scroll commands).
QString GeneralText(double value);

// Plain notation with a fixed number of decimals ("%.17f", "%.3f").
QString FixedText(double value, int decimals);

}  // namespace Frame
