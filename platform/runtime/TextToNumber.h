#pragma once

// Reading the texts of the window's fields as numbers. The conversion takes the
// decimal separator of the user's locale (UTF-8, usually "."); the texts
// stored in the form use ".".

#include <string_view>

#include "DecimalSeparator.h"
#include "Extended.h"

namespace Platform {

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

}  // namespace Platform
