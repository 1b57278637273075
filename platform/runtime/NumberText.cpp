#include "NumberText.h"

#include <locale.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace Platform {

namespace {

// ---------------------------------------------------------------- text to number

// A number text reduced to its decimal value: 0.significand × 10^exponent.
struct DecimalNumber {
    bool negative = false;
    std::string significand;  // no leading or trailing zeros; empty for zero
    std::int64_t exponent = 0;
};

// Exponent digits beyond this bound cannot change the outcome (overflow or
// zero either way), so the running value saturates there instead of
// overflowing; a text can still carry any number of exponent digits.
constexpr std::int64_t kExponentCeiling = 1'000'000'000'000'000;

// Decimal exponents (in the 0.ddd × 10^e form) outside this window need no
// conversion: from 10^4933 on every value exceeds the largest extended
// number (about 1.19 × 10^4932), and below 10^-4951 every value is less than
// half the smallest extended denormal (about 3.6 × 10^-4951) and reads as zero.
constexpr std::int64_t kHighestConvertedExponent = 4933;
constexpr std::int64_t kLowestConvertedExponent = -4950;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The length of the separator that text starts with, 0 when none does.
std::size_t SeparatorAt(std::string_view text, std::string_view separator,
                        std::string_view otherSeparator) {
    if (!separator.empty() && text.starts_with(separator)) return separator.size();
    if (!otherSeparator.empty() && text.starts_with(otherSeparator)) return otherSeparator.size();
    return 0;
}

// The grammar: an optional sign, digits with at most one separator (the
// mantissa needs at least a digit or the separator), an optional exponent
// mark with an optional sign and digits that may be missing; nothing else.
std::optional<DecimalNumber> ParseDecimal(std::string_view text, std::string_view separator,
                                          std::string_view otherSeparator) {
    DecimalNumber number;
    std::size_t i = 0;
    const auto atEnd = [&] { return i == text.size(); };

    if (!atEnd() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';

    bool seenMantissa = false;
    bool seenSeparator = false;
    while (!atEnd()) {
        const char c = text[i];
        if (IsDigit(c)) {
            seenMantissa = true;
            if (number.significand.empty() && c == '0') {
                // A leading zero after the separator shifts the value down.
                if (seenSeparator) --number.exponent;
            } else {
                number.significand.push_back(c);
                if (!seenSeparator) ++number.exponent;
            }
            ++i;
        } else if (const std::size_t length =
                       seenSeparator ? 0 : SeparatorAt(text.substr(i), separator, otherSeparator)) {
            seenMantissa = seenSeparator = true;
            i += length;
        } else {
            break;
        }
    }
    if (!seenMantissa) return std::nullopt;

    if (!atEnd() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (!atEnd() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        std::int64_t exponent = 0;
        for (; !atEnd() && IsDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCeiling);
        number.exponent += negativeExponent ? -exponent : exponent;
    }
    if (!atEnd()) return std::nullopt;

    const auto lastNonZero = number.significand.find_last_not_of('0');
    number.significand.resize(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
    return number;
}

// The "C" locale, so that the conversion reads "." whatever the process
// locale says; created once, and strtold_l with it is thread-safe.
locale_t ClassicLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// Correctly rounded to the extended format; nullopt when the value lies
// beyond its range. Underflow is no fault: tiny values become denormals or 0.
std::optional<Extended> ToExtended(const DecimalNumber& number) {
    const Extended zero = number.negative ? -0.0L : 0.0L;
    if (number.significand.empty() || number.exponent < kLowestConvertedExponent) return zero;
    if (number.exponent > kHighestConvertedExponent) return std::nullopt;

    std::string ascii = number.negative ? "-0." : "0.";
    ascii += number.significand;
    ascii += 'e';
    ascii += std::to_string(number.exponent);

    const Extended value = strtold_l(ascii.c_str(), nullptr, ClassicLocale());
    if (std::isinf(value)) return std::nullopt;
    return value;
}

// ---------------------------------------------------------------- number to text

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

Extended TextToExtended(std::string_view text, std::string_view decimalSeparator,
                        std::string_view otherSeparator) {
    const auto number = ParseDecimal(TrimSpaces(text), decimalSeparator, otherSeparator);
    const auto value = number ? ToExtended(*number) : std::nullopt;
    if (!value) throw ConversionError(text);
    return *value;
}

double TextToDouble(std::string_view text, std::string_view decimalSeparator,
                    std::string_view otherSeparator) {
    return StoreDouble(TextToExtended(text, decimalSeparator, otherSeparator));
}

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
