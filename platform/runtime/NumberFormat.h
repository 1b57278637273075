#pragma once

// Writing numbers as the window shows them, with the decimal separator of the
// user's locale (UTF-8, usually ".").

#include <string>
#include <string_view>

#include "DecimalSeparator.h"
#include "FloatFault.h"

namespace Platform {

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
