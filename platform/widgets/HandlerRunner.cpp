#include "HandlerRunner.h"

#include <QString>

#include "MessageBoxes.h"

namespace Platform {

void ShowFault(std::string_view utf8Message) noexcept {
    try {
        CurrentMessageBoxes().ShowError(
            QString::fromUtf8(utf8Message.data(), static_cast<qsizetype>(utf8Message.size())));
    } catch (...) {
        // The box itself failed (out of memory): there is no one left to tell.
    }
}

}  // namespace Platform
