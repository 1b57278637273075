/*
 * Walks the arguments two at a time and works out thread counts, reporting bad input by
 * exceptions.
 */
#include "ToolOptions.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace Platform {

void ForEachOption(
    int argc, char** argv, const char* usage,
    const std::function<bool(const std::string& name, const std::string& value)>& apply) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            std::exit(0);
        }
        if (i + 1 >= argc) throw std::invalid_argument("missing value after " + arg);
        // The extra increment steps over the value, so "--help" in a value's place reaches apply
        // as plain text.
        const std::string value = argv[++i];
        if (!apply(arg, value)) throw std::invalid_argument("unknown option " + arg);
    }
}

int ThreadCount(const std::string& value) {
    const int threads = std::stoi(value);
    if (threads < 1) throw std::invalid_argument("threads must be at least 1");
    return threads;
}

int DefaultThreadCount() {
    // hardware_concurrency() gives 0 when unknown; 1u matches its unsigned type, which std::max
    // needs to deduce one type.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace Platform
