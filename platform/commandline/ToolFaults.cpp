/*
 * Runs a tool's work and maps the exception that ends it to a message and a status; the
 * std::exception handler stays last, since it would also catch std::invalid_argument.
 */
#include "ToolFaults.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "StopSignal.h"
#include "StoppableOutput.h"

namespace Platform {

int RunReportingFaults(const char* tool, const char* usage, const std::function<int()>& work) {
    try {
        return work();
    } catch (const std::invalid_argument& e) {
        Say("%s: %s\n%s", tool, e.what(), usage);
        return kUsageStatus;
    } catch (const Stopped& e) {
        Say("%s: %s\n", tool, e.what());
        return kStoppedStatus;
    } catch (const std::exception& e) {
        Say("%s: %s\n", tool, e.what());
        return kFaultStatus;
    }
}

}  // namespace Platform
