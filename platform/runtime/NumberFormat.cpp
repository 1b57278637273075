// Writing numbers into the fields and the report: the general and the fixed
// format, both from the value taken to 18 significant digits.

#include "NumberFormat.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Platform {

namespace {

// A double taken to 18 significant digits, correctly rounded from its exact
// binary value: d0.d1...d17 × 10^exponent.
struct SignificantDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

constexpr int kSignificantDigits = 18;
constexpr int kGeneralDigits = 15;
// Enough significant digits to write any double exactly, so that taking them
// rounds nothing.
constexpr int kExactDigits = 768;
constexpr int kLowestPlainExponent = -4;  // 1e-4 <= |v| < 1e15 is written plainly
constexpr int kHighestPlainExponent = 14;

SignificantDigits TakeSignificantDigits(double value, int count) {
    // "-d.ddd...de-ddd" at most; to_chars ignores the locale.
    char buffer[kExactDigits + 16];
    const auto end =
        std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific, count - 1)
            .ptr;
    std::string_view text(buffer, end - buffer);

    SignificantDigits result;
    result.negative = text.front() == '-';
    if (result.negative) text.remove_prefix(1);
    const auto mark = text.find('e');
    result.digits.push_back(text[0]);
    if (count > 1) result.digits.append(text.substr(2, mark - 2));
    std::string_view exponentText = text.substr(mark + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(),
                    result.exponent);
    return result;
}

// Adds one unit in the last place of a digit string. Returns true when the
// carry runs out of the front; the digits are then all zeros.
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// Non-finite values cannot be written; reaching one is an invalid operation.
void RequireFinite(double value) {
    if (!std::isfinite(value)) [[unlikely]]
        RaiseInvalidOperation();
}

}  // namespace

std::string FormatGeneral(double value, std::string_view decimalSeparator) {
    RequireFinite(value);
    if (value == 0) return "0";

    // The sixteenth digit of the exact value decides: 5 or more rounds the
    // magnitude up, whatever follows it.
    const SignificantDigits taken = TakeSignificantDigits(value, kExactDigits);
    std::string digits = taken.digits.substr(0, kGeneralDigits);
    int exponent = taken.exponent;
    if (taken.digits[kGeneralDigits] >= '5' && IncrementDigits(digits)) {
        digits.insert(digits.begin(), '1');
        ++exponent;
    }
    digits.resize(digits.find_last_not_of('0') + 1);

    std::string text = taken.negative ? "-" : "";
    if (exponent >= kLowestPlainExponent && exponent <= kHighestPlainExponent) {
        if (exponent < 0) {
            text += '0';
            text += decimalSeparator;
            text.append(-exponent - 1, '0');
            text += digits;
        } else {
            const std::size_t integerDigits = exponent + 1;
            if (digits.size() <= integerDigits) {
                text += digits;
                text.append(integerDigits - digits.size(), '0');
            } else {
                text.append(digits, 0, integerDigits);
                text += decimalSeparator;
                text.append(digits, integerDigits);
            }
        }
    } else {
        text += digits[0];
        if (digits.size() > 1) {
            text += decimalSeparator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}

std::string FormatFixed(double value, int decimals, std::string_view decimalSeparator) {
    RequireFinite(value);
    // The window asks for 17 or 3 decimals; a negative count is a programming
    // error, not a fault the user could cause or should read about.
    assert(decimals >= 0);

    const SignificantDigits taken = TakeSignificantDigits(value, kSignificantDigits);
    // The value in units of the last shown decimal, as a digit string: the
    // 18 digits down to that decimal, zero-padded beyond the 18th, rounded
    // half away from zero by the first digit not shown.
    const std::int64_t lastShown = std::int64_t{taken.exponent} + decimals;
    std::string units;
    if (lastShown >= kSignificantDigits - 1) {
        units = taken.digits;
        units.append(lastShown - (kSignificantDigits - 1), '0');
    } else if (lastShown >= 0) {
        units = taken.digits.substr(0, lastShown + 1);
        if (taken.digits[lastShown + 1] >= '5' && IncrementDigits(units))
            units.insert(units.begin(), '1');
    } else {
        units.assign(1, lastShown == -1 && taken.digits[0] >= '5' ? '1' : '0');
    }

    const bool roundsToZero = units.find_first_not_of('0') == std::string::npos;
    const std::size_t wanted = static_cast<std::size_t>(decimals) + 1;
    if (units.size() < wanted) units.insert(0, wanted - units.size(), '0');

    std::string text = taken.negative && !roundsToZero ? "-" : "";
    const std::size_t integerDigits = units.size() - decimals;
    text.append(units, 0, integerDigits);
    if (decimals > 0) {
        text += decimalSeparator;
        text.append(units, integerDigits);
    }
    return text;
}

}  // namespace Platform
