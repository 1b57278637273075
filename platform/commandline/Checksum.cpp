/*
 * Computes XXH3 checksums over data fed in pieces and uses them to seal single lines of text.
 * SealedLine() appends the digits and OpenSealedLine() recomputes them from the text before the
 * last separator, so both need the same separator.
 */
#include "Checksum.h"

#include <xxhash.h>

#include <cstdio>
#include <new>

namespace Platform {

Checksum::Checksum() : state_(XXH3_createState()) {
    if (!state_) throw std::bad_alloc();
    XXH3_64bits_reset(static_cast<XXH3_state_t*>(state_));
}

Checksum::~Checksum() {
    XXH3_freeState(static_cast<XXH3_state_t*>(state_));
}

void Checksum::Add(const void* bytes, std::size_t size) {
    XXH3_64bits_update(static_cast<XXH3_state_t*>(state_), bytes, size);
}

std::string Checksum::Hex() const {
    char text[17];
    // Zero padding fixes the width at 16 digits, which with the terminator fill the buffer
    // exactly.
    std::snprintf(text, sizeof text, "%016llx",
                  (unsigned long long)XXH3_64bits_digest(static_cast<XXH3_state_t*>(state_)));
    return text;
}

namespace {

std::string LineChecksum(std::string_view line) {
    Checksum sum;
    sum.Add(line);
    return sum.Hex();
}

}  // namespace

std::string SealedLine(std::string_view line, char separator) {
    return std::string(line) + separator + LineChecksum(line);
}

bool OpenSealedLine(std::string_view sealed, char separator, std::string& line) {
    // The text may itself contain the separator: "a,b" sealed with ',' is "a,b," plus 16 digits,
    // and the last comma is the cut.
    const std::size_t at = sealed.rfind(separator);
    if (at == std::string_view::npos) return false;
    if (sealed.substr(at + 1) != LineChecksum(sealed.substr(0, at))) return false;
    line = std::string(sealed.substr(0, at));
    return true;
}

}  // namespace Platform
