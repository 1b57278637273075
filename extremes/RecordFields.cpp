/*
 * Converts doubles, counts and flag vectors to and from the text fields of a record. Hex pairs
 * with Number and Bits with Unbits, while Fields cuts a record into the strings that such readers
 * take; text they cannot parse throws rather than yielding a default.
 */
#include "RecordFields.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace Extremes::Records {

std::string Hex(double value) {
    char text[64];
    // Hexadecimal floating point holds every bit of a finite double, so strtod gets back the same
    // value, which a short decimal form could not promise.
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

double Number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') throw std::runtime_error("not a number: " + text);
    return value;
}

std::uint64_t Count(const std::string& text) {
    // Digits only, because stoull would accept a sign and wrap "-1" to a huge count; 20 digits can
    // still exceed 64 bits, and then stoull throws std::out_of_range.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != text.npos)
        throw std::runtime_error("not a count: " + text);
    return std::stoull(text);
}

std::string Bits(const std::vector<std::uint8_t>& done) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // Four flags per digit, the first in the lowest bit: 1,1,0,0,1 gives "31".
    for (std::size_t i = 0; i < done.size(); i += 4) {
        int nibble = 0;
        for (std::size_t b = 0; b < 4 && i + b < done.size(); ++b)
            nibble |= (done[i + b] ? 1 : 0) << b;
        text += digits[nibble];
    }
    return text;
}

std::vector<std::uint8_t> Unbits(const std::string& text, std::size_t size) {
    std::vector<std::uint8_t> done(size, 0);
    if (text.size() != (size + 3) / 4) throw std::runtime_error("column bits of the wrong length");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t nibble = std::string_view("0123456789abcdef").find(text[i]);
        if (nibble == std::string_view::npos)
            throw std::runtime_error("column bits that are not hexadecimal");
        // Padding bits of the last digit must be zero: with size 5, its second digit can only be 0
        // or 1.
        for (std::size_t b = 0; b < 4; ++b) {
            if (i * 4 + b < size)
                done[i * 4 + b] = (nibble >> b) & 1;
            else if ((nibble >> b) & 1)
                throw std::runtime_error("column bits beyond the last column");
        }
    }
    return done;
}

// Empty fields between separators are kept, but none follows a trailing separator: "a,,b," split
// at commas gives "a", "", "b".
std::vector<std::string> Fields(const std::string& record, char separator) {
    std::vector<std::string> fields;
    std::stringstream in(record);
    std::string field;
    while (std::getline(in, field, separator)) fields.push_back(field);
    return fields;
}

}  // namespace Extremes::Records
