// Reading the fields' texts: the grammar of a number text and its value,
// correctly rounded to the extended format.

#include "TextToNumber.h"

#include "FloatFault.h"

#include <locale.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace Platform {

namespace {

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

}  // namespace Platform
