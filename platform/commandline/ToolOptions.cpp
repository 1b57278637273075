/*
 * Walks the command line as name and value pairs and turns value texts into numbers, lists and
 * thread counts. The number readers accept a text only when std::from_chars consumes it whole.
 */
#include "ToolOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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
        // The next word is the value whatever it looks like: "--passes --help" hands "--help" to
        // apply and prints no usage.
        const std::string value = argv[++i];
        if (!apply(arg, value)) throw std::invalid_argument("unknown option " + arg);
    }
}

std::int64_t WholeNumber(const std::string& option, const std::string& text, std::int64_t lowest,
                         std::int64_t highest) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // For "12x" the parse succeeds with 12 but stops at the x, so stop != end refuses it.
    if (text.empty() || error != std::errc() || stop != end || value < lowest || value > highest)
        throw std::invalid_argument(option + ": '" + text + "' is not a whole number from " +
                                    std::to_string(lowest) + " to " + std::to_string(highest));
    return value;
}

double RealNumber(const std::string& option, const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan"; only the isfinite test refuses them.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        throw std::invalid_argument(option + ": '" + text + "' is not a number");
    return value;
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    // Starting with one empty part keeps empty fields: "1,,2" gives "1", "" and "2".
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

int ThreadCount(const std::string& value) {
    return int(WholeNumber("--threads", value, 1, kMaxThreads));
}

int DefaultThreadCount() {
    // std::clamp needs one type for its three arguments, hence the unsigned bounds; a count of 0
    // becomes 1.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kMaxThreads)));
}

}  // namespace Platform
