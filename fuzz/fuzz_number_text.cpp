// Fuzzes the number texts: the input is typed into a field as it stands, read
// with each of three decimal separators, and every number that comes out (as
// well as the double whose bits open the input) is written in the three
// formats of the window and read back.
//
// Properties:
// - reading a text gives a number, Platform::ConversionError quoting the text,
//   or (as a double) Platform::FloatOverflow; nothing else, and no crash;
// - a text is accepted exactly when it has the number form, and then has the
//   value that the C library gives the same number (both correctly rounded);
// - the general format of any finite double reads back to within its 15-digit
//   rounding, and writing the value read back gives the same text;
// - the fixed formats with 17 and 3 decimals have exactly that many digits
//   after the separator, no minus sign on an all-zero text, and read back to
//   within half a unit of the last decimal;
// - a value that is not finite cannot be written: Platform::InvalidOperation.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "NumberText.h"

namespace {

using FuzzCheck::Fail;
using FuzzCheck::Require;
using Platform::Extended;

// A full stop, a comma, and a separator of two bytes (U+066B), as the locale
// may give any of them.
constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number form written out independently of the converter: blanks around,
// an optional sign, digits with at most one separator (a lone separator reads
// 0), an optional exponent whose digits may be missing (exponent 0). Returns
// the same number spelled for strtold in the C locale, or nothing when the
// text does not have the form.
std::optional<std::string> SpelledForCLibrary(std::string_view text, std::string_view separator) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    std::string spelled;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) spelled += text[i++];
    bool digits = false;
    bool separated = false;
    std::string mantissa;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            mantissa += text[i++];
            digits = true;
        } else if (!separated && text.substr(i).starts_with(separator)) {
            mantissa += '.';
            separated = true;
            i += separator.size();
        } else {
            break;
        }
    }
    if (!digits && !separated) return std::nullopt;
    spelled += digits ? mantissa : "0";

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string exponent = "e";
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) exponent += text[i++];
        if (i > start) spelled += exponent;
    }
    if (i != text.size()) return std::nullopt;
    return spelled;
}

// The C library's reading, correctly rounded to the extended format; nothing
// when the value lies beyond its range.
std::optional<Extended> CLibraryValue(const std::string& spelled) {
    errno = 0;
    const Extended value = std::strtold(spelled.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    return value;
}

bool SameValue(Extended a, Extended b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

void CheckConversionError(const Platform::ConversionError& error, std::string_view text) {
    Require(error.text() == text, "the conversion error keeps the text", text);
    // The message quotes the whole text, NUL bytes too; what() is a C string
    // and ends at the first of them.
    const std::string expected =
        "'" + std::string(text) + std::string(Platform::kConversionErrorFormat.substr(3));
    Require(error.message() == expected, "the conversion error quotes the text in its message",
            text);
    Require(std::strcmp(error.what(), expected.c_str()) == 0,
            "what() is the message up to its first NUL byte", text);
}

// Reads the text both ways and checks the outcome; the double, if any.
std::optional<double> CheckReading(std::string_view text, std::string_view separator) {
    const auto spelled = SpelledForCLibrary(text, separator);
    const auto expected = spelled ? CLibraryValue(*spelled) : std::nullopt;

    std::optional<Extended> extended;
    try {
        extended = Platform::TextToExtended(text, separator);
    } catch (const Platform::ConversionError& error) {
        CheckConversionError(error, text);
    } catch (...) {
        Fail("TextToExtended raises only the conversion error", text);
    }
    Require(extended.has_value() == expected.has_value(),
            extended ? "only a number text is accepted" : "every number text is accepted", text);
    if (extended)
        Require(SameValue(*extended, *expected), "the text reads as its correctly rounded value",
                text);

    std::optional<double> stored;
    bool overflowed = false;
    try {
        stored = Platform::TextToDouble(text, separator);
    } catch (const Platform::ConversionError& error) {
        CheckConversionError(error, text);
    } catch (const Platform::FloatOverflow&) {
        overflowed = true;
    } catch (...) {
        Fail("TextToDouble raises only the conversion error or the overflow", text);
    }
    if (!extended) {
        Require(!stored && !overflowed, "a text that is not a number is not a double either", text);
        return std::nullopt;
    }
    const double rounded = static_cast<double>(*extended);
    if (std::isinf(rounded)) {
        Require(overflowed, "a value beyond the double range overflows where it is stored", text);
        return std::nullopt;
    }
    Require(stored && SameValue(*stored, rounded), "the double is the extended value rounded",
            text);
    return stored;
}

// From here up a magnitude rounds to 1.79769313486232E308 at 15 digits.
constexpr double kGeneralOverflowFrom = 1.797693134862315e308;

// The distance between v and the next double away from zero.
Extended Spacing(double v) {
    return std::fabs(Extended{std::nextafter(v, std::copysign(INFINITY, v))} - v);
}

std::string Described(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g (%a)", v, v);
    return buffer;
}

std::optional<double> ReadBack(const std::string& text, std::string_view separator, double v) {
    try {
        return Platform::TextToDouble(text, separator);
    } catch (const Platform::FloatOverflow&) {
        return std::nullopt;
    } catch (...) {
        Fail("a written number reads back", text + " for " + Described(v));
    }
}

void CheckGeneral(double v, std::string_view separator) {
    const std::string text = Platform::FormatGeneral(v, separator);
    const auto readBack = ReadBack(text, separator, v);
    // Rounded to 15 digits, the largest doubles become 1.79769313486232E308,
    // which lies beyond the double range and overflows where it is stored.
    if (!readBack) {
        Require(std::fabs(v) >= kGeneralOverflowFrom, "only the largest doubles overflow",
                text + " for " + Described(v));
        return;
    }
    const double back = *readBack;
    // Half a unit in the 15th significant digit is at most 5e-15 of the value,
    // and the reading adds at most half the spacing of doubles.
    Require(std::fabs(Extended{back} - v) <= 5e-15L * std::fabs(Extended{v}) + Spacing(v),
            "the general format reads back within its 15-digit rounding",
            text + " for " + Described(v));
    Require(Platform::FormatGeneral(back, separator) == text,
            "writing the value read back gives the same general text",
            text + " for " + Described(v));

    const std::size_t mark = text.find('E');
    const std::string_view mantissa = std::string_view(text).substr(0, mark);
    std::size_t significant = 0;
    bool leading = true;
    for (char c : mantissa) {
        if (!IsDigit(c)) continue;
        leading = leading && c == '0';
        significant += leading ? 0 : 1;
    }
    Require((significant >= 1 && significant <= 15) || v == 0,
            "the general format has 1 to 15 significant digits", text);
    Require(mantissa.find(separator) == std::string_view::npos || mantissa.back() != '0',
            "the general format drops trailing zeros", text);
}

void CheckFixed(double v, int decimals, std::string_view separator) {
    const std::string text = Platform::FormatFixed(v, decimals, separator);
    const std::string detail = text + " for " + Described(v);
    const std::size_t at = text.find(separator);
    Require(at != std::string::npos &&
                text.size() - at - separator.size() == static_cast<std::size_t>(decimals),
            "the fixed format has exactly its number of decimals", detail);
    const std::string_view integral = std::string_view(text).substr(0, at);
    const std::string_view fraction = std::string_view(text).substr(at + separator.size());
    const std::string_view digits = integral.starts_with('-') ? integral.substr(1) : integral;
    Require(!digits.empty() && (digits.size() == 1 || digits[0] != '0'),
            "the fixed format has an integer part without leading zeros", detail);
    for (char c : std::string(digits) + std::string(fraction))
        Require(IsDigit(c), "the fixed format has only digits around the separator", detail);
    const bool allZero = digits.find_first_not_of('0') == std::string_view::npos &&
                         fraction.find_first_not_of('0') == std::string_view::npos;
    Require(!(allZero && integral.starts_with('-')), "an all-zero fixed text has no minus sign",
            detail);

    const auto back = ReadBack(text, separator, v);
    Require(back.has_value(), "a fixed text reads back without overflow", detail);
    // The 18-digit step costs at most 5e-18 of the value, the rounding at the
    // last decimal half a unit of it, the reading half the spacing of doubles.
    const Extended halfUnit = 0.5L * std::pow(10.0L, -decimals);
    Require(std::fabs(Extended{*back} - v) <=
                halfUnit * (1 + 1e-15L) + 5e-18L * std::fabs(Extended{v}) + Spacing(v),
            "the fixed format reads back within half a unit of its last decimal", detail);
}

void CheckWriting(double v, std::string_view separator) {
    if (!std::isfinite(v)) {
        for (int decimals : {-1, 3, 17}) {
            try {
                if (decimals < 0)
                    Platform::FormatGeneral(v, separator);
                else
                    Platform::FormatFixed(v, decimals, separator);
                Fail("a value that is not finite is not written", Described(v));
            } catch (const Platform::InvalidOperation&) {
            } catch (...) {
                Fail("a value that is not finite is an invalid operation", Described(v));
            }
        }
        return;
    }
    CheckGeneral(v, separator);
    CheckFixed(v, 17, separator);
    CheckFixed(v, 3, separator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<double> bits;
    if (size >= sizeof(double)) {
        std::uint64_t word;
        std::memcpy(&word, data, sizeof word);
        bits = std::bit_cast<double>(word);
    }
    for (std::string_view separator : kSeparators) {
        if (const auto value = CheckReading(text, separator)) CheckWriting(*value, separator);
        if (bits) CheckWriting(*bits, separator);
    }
    return 0;
}
