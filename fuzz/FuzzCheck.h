#pragma once

// What a fuzz target does when a property fails: says which, with the input
// that broke it, and aborts, so that libFuzzer keeps the input as a crash.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace FuzzCheck {

[[noreturn]] inline void Fail(std::string_view property, std::string_view detail = {}) {
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(property.size()),
                 property.data());
    if (!detail.empty())
        std::fprintf(stderr, "  with: %.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void Require(bool holds, std::string_view property, std::string_view detail = {}) {
    if (!holds) [[unlikely]]
        Fail(property, detail);
}

}  // namespace FuzzCheck
