#pragma once

// The decimal separator of the texts stored in the form, and the one the
// number texts use when the caller names none.

#include <string_view>

namespace Platform {

inline constexpr std::string_view kDefaultDecimalSeparator = ".";

}  // namespace Platform
