#pragma once

// The conversions between the texts of the window's fields and numbers.
// Every conversion takes the decimal separator of the user's locale (UTF-8,
// usually "."); the texts stored in the form use ".".

#include <string>
#include <string_view>

#include "Extended.h"

namespace Platform {

inline constexpr std::string_view kDefaultDecimalSeparator = ".";

// Text to number, formed with a 64-bit significand: spaces around, an optional
// sign, digits with at most one separator, an optional exponent ("E"/"e",
// optional sign, digits that may be missing). The part before the exponent
// needs a digit or the separator, so a lone separator (signed or not) reads 0
// while "-" or "e5" is no number. Anything else, and a value beyond the
// extended range, raises ConversionError quoting the text as given. Tiny
// values become denormals or zero.
//
// A non-empty otherSeparator is read as the decimal separator too; a text
// still holds at most one separator of either kind.
Extended TextToExtended(std::string_view text,
                        std::string_view decimalSeparator = kDefaultDecimalSeparator,
                        std::string_view otherSeparator = {});

// The same, stored as a double: beyond the double range it is FloatOverflow.
double TextToDouble(std::string_view text,
                    std::string_view decimalSeparator = kDefaultDecimalSeparator,
                    std::string_view otherSeparator = {});

// General format: 15 significant digits, trailing zeros dropped, plain for
// 1e-4 <= |v| < 1e15, otherwise scientific ("1.5E-7", "1E15").
std::string FormatGeneral(double value,
                          std::string_view decimalSeparator = kDefaultDecimalSeparator);

// Fixed format with the given number of decimals ("%.17f", "%.3f"): the value
// is taken to 18 significant digits, then rounded half away from zero at the
// last decimal; a value that rounds to zero has no minus sign. decimals must
// not be negative.
//
// Neither format writes an infinity or a NaN: those are InvalidOperation.
std::string FormatFixed(double value, int decimals,
                        std::string_view decimalSeparator = kDefaultDecimalSeparator);

}  // namespace Platform
