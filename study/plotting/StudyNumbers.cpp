#include "StudyNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "FieldNumbers.h"

namespace Study {

namespace {

constexpr int kValueDecimals = 17;
constexpr int kSignificantDigits = 17;
// The decimal exponents written in plain notation by SignificantText.
constexpr int kPlainLowest = -5, kPlainHighest = 16;
// Digits enough for any double to read back through a 64-bit significand.
constexpr int kMostDigits = 21;

// The C++ form "1.5e-07" in the window's form "1.5E-7".
std::string WindowForm(std::string text) {
    const auto e = text.find('e');
    if (e == std::string::npos) return text;
    std::string exponent = text.substr(e + 1);
    const bool negative = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return text.substr(0, e) + (negative ? "E-" : "E") + exponent;
}

std::string Chars(double value, int precision) {
    char buffer[64];
    const auto end = precision == 0 ? std::to_chars(buffer, buffer + sizeof buffer, value).ptr
                                    : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                    std::chars_format::general, precision)
                                          .ptr;
    return WindowForm(std::string(buffer, end));
}

bool ReadsBack(const std::string& text, double value) {
    try {
        return Frame::FieldNumber(QString::fromStdString(text)) == value;
    } catch (const std::exception&) {
        return false;
    }
}

// The shortest text of a correctly rounding reader; the fields read through a
// 64-bit significand first, which rounds twice, so a text at a midpoint can
// read as the neighbour: then more digits.
std::string Shortest(double value) {
    if (!std::isfinite(value)) return Chars(value, 0);
    std::string text = Chars(value, 0);
    for (int digits = 17; !ReadsBack(text, value) && digits <= kMostDigits; ++digits)
        text = Chars(value, digits);
    return text;
}

}  // namespace

QString ShortestText(double value) {
    QString text = QString::fromStdString(Shortest(value));
    return text.replace(QLatin1Char('.'), QString::fromStdString(Frame::LocaleDecimalSeparator()));
}

QString ShortestTextWithin(double value, double tolerance) {
    if (std::isfinite(value) && tolerance > 0)
        for (int digits = 1; digits < 17; ++digits) {
            const std::string text = Chars(value, digits);
            double near = 0;
            try {
                near = Frame::FieldNumber(QString::fromStdString(text));
            } catch (const std::exception&) {
                break;
            }
            if (std::fabs(near - value) <= tolerance) return ShortestText(near);
        }
    return ShortestText(value);
}

QString PlainShortestText(double value) {
    return QString::fromStdString(Shortest(value));
}

QString ValueText(double value) {
    return Frame::FixedText(value, kValueDecimals);
}

QString SignificantText(double value) {
    if (!std::isfinite(value)) return ShortestText(value);
    // The exponent after rounding to 17 digits, which may carry into the next
    // power of ten.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific, kSignificantDigits - 1)
                         .ptr;
    const std::string scientific(buffer, end);
    const int exponent = value == 0 ? 0 : std::stoi(scientific.substr(scientific.find('e') + 1));
    if (exponent >= kPlainLowest && exponent <= kPlainHighest)
        return Frame::FixedText(value, kSignificantDigits - 1 - exponent);
    QString text = QString::fromStdString(WindowForm(scientific));
    return text.replace(QLatin1Char('.'), QString::fromStdString(Frame::LocaleDecimalSeparator()));
}

QString ListSeparator() {
    return Frame::LocaleDecimalSeparator() == "," ? QStringLiteral("; ") : QStringLiteral(", ");
}

QString TupleText(const QStringList& parts) {
    return QLatin1Char('(') + parts.join(ListSeparator()) + QLatin1Char(')');
}

}  // namespace Study
