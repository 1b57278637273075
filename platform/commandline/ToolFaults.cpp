/*
 * Runs a tool's work inside a handler for std::exception; anything thrown of another type passes
 * through to the caller.
 */
#include "ToolFaults.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace Platform {

int RunReportingFaults(const char* tool, const char* usage, const std::function<int()>& work) {
    try {
        return work();
    } catch (const std::invalid_argument& e) {
        // Caught first, since std::invalid_argument is itself a std::exception.
        std::fprintf(stderr, "%s: %s\n%s", tool, e.what(), usage);
        return kUsageStatus;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", tool, e.what());
        return kFailedStatus;
    }
}

}  // namespace Platform
