#pragma once

// Shared by the run-time tests: the fault messages as UTF-8 bytes, written out
// so that a wrong source encoding cannot hide behind the same mistake in the
// code under test; and a short printable form of a test text.

#include <ostream>
#include <string>
#include <string_view>

namespace RuntimeTestSupport {

inline constexpr std::string_view kNotANumberSuffix =
    "' \xE3\x81\xAF\xE6\xB5\xAE\xE5\x8B\x95\xE5\xB0\x8F\xE6\x95\xB0\xE7\x82\xB9\xE6\x95\xB0"
    "\xE3\x81\xA7\xE3\x81\xAF\xE3\x81\x82\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93";
inline constexpr std::string_view kInvalidOperation =
    "\xE4\xB8\x8D\xE6\xAD\xA3\xE3\x81\xAA\xE6\xB5\xAE\xE5\x8B\x95\xE5\xB0\x8F\xE6\x95\xB0"
    "\xE7\x82\xB9\xE6\x95\xB0\xE6\xBC\x94\xE7\xAE\x97\xE5\x91\xBD\xE4\xBB\xA4";
inline constexpr std::string_view kDivisionByZero =
    "0 \xE3\x81\xAB\xE3\x82\x88\xE3\x82\x8B\xE6\xB5\xAE\xE5\x8B\x95\xE5\xB0\x8F\xE6\x95\xB0"
    "\xE7\x82\xB9\xE6\x95\xB0\xE9\x99\xA4\xE7\xAE\x97";
inline constexpr std::string_view kOverflow =
    "\xE6\xB5\xAE\xE5\x8B\x95\xE5\xB0\x8F\xE6\x95\xB0\xE7\x82\xB9\xE6\x95\xB0\xE3\x81\xAE"
    "\xE3\x82\xAA\xE3\x83\xBC\xE3\x83\x90\xE3\x83\xBC\xE3\x83\x95\xE3\x83\xAD\xE3\x83\xBC";

// "'text' は浮動小数点数ではありません"
inline std::string NotANumber(std::string_view text) {
    return "'" + std::string(text) + std::string(kNotANumberSuffix);
}

// The text in quotes for test names and failure reports: bytes outside
// printable ASCII as \xNN, and only the ends of a text too long to read.
inline std::string Printable(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    constexpr std::size_t kEnd = 12;
    const auto escaped = [](std::string_view part) {
        std::string out;
        for (const unsigned char c : part) {
            if (c >= 0x20 && c < 0x7F) {
                out += static_cast<char>(c);
            } else {
                constexpr char kHex[] = "0123456789ABCDEF";
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
        }
        return out;
    };
    if (text.size() <= kLongest) return '"' + escaped(text) + '"';
    return '"' + escaped(text.substr(0, kEnd)) + "..." + escaped(text.substr(text.size() - kEnd)) +
           "\" (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace RuntimeTestSupport
