#pragma once

// Checksums of stored records (XXH3, 64 bits, from libxxhash): a record read
// back is trusted only when its checksum matches, so that a flipped bit or a
// cut line is refused rather than resumed.

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// The checksum of a sequence of byte ranges, added one after another.
class Checksum {
  public:
    Checksum();
    ~Checksum();
    Checksum(const Checksum&) = delete;
    Checksum& operator=(const Checksum&) = delete;

    void Add(const void* bytes, std::size_t size);
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    // 16 lowercase hexadecimal digits.
    std::string Hex() const;

  private:
    void* state_;
};

// The line with its checksum appended after `separator`.
std::string SealedLine(std::string_view line, char separator);

// The line without its checksum when the checksum after the last `separator`
// matches; false otherwise.
bool OpenSealedLine(std::string_view sealed, char separator, std::string& line);

}  // namespace Platform
