#pragma once

// The fields of a checkpoint record, written and read back exactly: numbers
// as hexadecimal floats, counts as decimal digits, the finished columns as a
// bit string in hexadecimal. A field that does not parse throws
// std::runtime_error with the reason, so that its record is refused.

#include <cstdint>
#include <string>
#include <vector>

namespace Extremes::Records {

std::string Hex(double value);
double Number(const std::string& text);
std::uint64_t Count(const std::string& text);

std::string Bits(const std::vector<std::uint8_t>& done);
// `size` flags from Bits' text, which must be of exactly that length.
std::vector<std::uint8_t> Unbits(const std::string& text, std::size_t size);

// The fields of a record between `separator`s.
std::vector<std::string> Fields(const std::string& record, char separator);

}  // namespace Extremes::Records
