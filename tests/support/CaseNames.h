#pragma once

// Names for the rows of parameterized tests. A name is what a reader types
// back into `ctest -R` or `--gtest_filter`, so it is readable, the same at
// every build, and made only of the letters, digits and underscores that test
// names allow.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace CaseNames {

namespace Detail {

// A number's characters spelled for a name: a minus sign as "minus", the
// decimal point as an underscore, the exponent without its plus sign and
// leading zeros ("1e-05" is "1eminus5").
inline std::string SpellNumber(std::string_view digits) {
    std::string name;
    bool inExponentLead = false;
    for (const char c : digits) {
        if (c == '-') {
            name += "minus";
        } else if (c == '.') {
            name += '_';
        } else if (c == 'e') {
            name += c;
            inExponentLead = true;
        } else if (c != '+' && !(inExponentLead && c == '0')) {
            name += c;
            inExponentLead = false;
        }
    }
    return name;
}

inline void AppendHex(std::string& name, unsigned value, int width) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (width - 1); shift >= 0; shift -= 4)
        name += kDigits[(value >> shift) & 15];
}

}  // namespace Detail

// The shortest text that reads back as the same value ("5.05", not
// "5.0499999999999998"), spelled for a name: "5_05", "minus0_5", "1e17",
// "1eminus07", "inf", "nan".
template <std::floating_point Real>
std::string Number(Real value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Detail::SpellNumber(std::string_view(buffer, result.ptr));
}

template <std::integral Integer>
std::string Number(Integer value) {
    return Detail::SpellNumber(std::to_string(value));
}

// A text spelled for a name, character by character: letters and digits as
// they are, the others by name ("Space", "Minus", "Dot", ...), any other
// character by its code point ("U066B") and a byte that starts none by its
// value ("XD9"). The empty text is "Empty".
inline std::string Text(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= 'a' && byte <= 'z')) {
            name += static_cast<char>(byte);
            ++i;
            continue;
        }
        switch (byte) {
            case ' ':
                name += "Space";
                ++i;
                continue;
            case '\t':
                name += "Tab";
                ++i;
                continue;
            case '\n':
                name += "Newline";
                ++i;
                continue;
            case '-':
                name += "Minus";
                ++i;
                continue;
            case '+':
                name += "Plus";
                ++i;
                continue;
            case '.':
                name += "Dot";
                ++i;
                continue;
            case ',':
                name += "Comma";
                ++i;
                continue;
            case '_':
                name += "Underscore";
                ++i;
                continue;
            default:
                break;
        }
        // A UTF-8 sequence: its lead byte says how many continuation bytes follow.
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        bool whole = length > 1 && i + length <= text.size();
        unsigned codePoint = byte & (0x7F >> length);
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (whole) {
            name += 'U';
            Detail::AppendHex(name, codePoint, codePoint > 0xFFFF ? 6 : 4);
            i += length;
        } else {
            name += 'X';
            Detail::AppendHex(name, byte, 2);
            ++i;
        }
    }
    return name;
}

// Parts joined by underscores: Join({"Edit2", "Return"}) is "Edit2_Return".
inline std::string Join(std::initializer_list<std::string> parts) {
    std::string name;
    for (const std::string& part : parts) {
        if (!name.empty()) name += '_';
        name += part;
    }
    return name;
}

// A point by its labelled coordinates: "x0_25_yminus1_z0".
template <typename Real>
std::string Point(Real x, Real y, Real z) {
    return "x" + Number(x) + "_y" + Number(y) + "_z" + Number(z);
}

// The name generator for cases that are points: three coordinates in a
// std::array, or a struct with members x, y and z.
struct ByPoint {
    template <typename Info>
    std::string operator()(const Info& info) const {
        const auto& p = info.param;
        if constexpr (requires { p.x; })
            return Point(p.x, p.y, p.z);
        else
            return Point(p[0], p[1], p[2]);
    }
};

// The name generator for cases that carry their own name in a `name` member.
struct ByName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace CaseNames
