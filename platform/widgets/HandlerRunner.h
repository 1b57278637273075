#pragma once

// Runs one event handler to completion. A fault stops it at once and shows
// the error box; the program then carries on with whatever the handler had
// already changed. Nothing is let through into Qt's event loop, which cannot
// unwind exceptions.

#include <exception>
#include <string_view>
#include <utility>

#include "FloatFault.h"

namespace Platform {

// Shows the error box for a fault's UTF-8 message through the current boxes.
void ShowFault(std::string_view utf8Message) noexcept;

template <typename Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const Fault& fault) {
        ShowFault(fault.message());
    } catch (const std::exception& failure) {
        // Not a fault of the program's own (out of memory, a library's
        // error): its own text is the best there is to show.
        ShowFault(failure.what());
    }
}

}  // namespace Platform
