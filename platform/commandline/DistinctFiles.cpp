/*
 * Refuses a set of output options in which two lead to one file. RequireDistinctFiles() compares a
 * file with those listed before it, and SameFile() decides by device and inode when both exist,
 * otherwise by resolved path.
 */
#include "DistinctFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "AtomicFile.h"

namespace Platform {

namespace {

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first;
    struct stat second;
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // A file still to be made: compare where the two names lead.
    std::error_code faultA;
    std::error_code faultB;
    // weakly_canonical resolves the part of the path that exists and normalizes the rest, so
    // "./a.csv" and "a.csv" come out equal.
    const std::filesystem::path one =
        std::filesystem::weakly_canonical(std::filesystem::absolute(a, faultA), faultA);
    const std::filesystem::path other =
        std::filesystem::weakly_canonical(std::filesystem::absolute(b, faultB), faultB);
    // If either path cannot be resolved, only identical spelling counts as the same file.
    return faultA || faultB ? a == b : one == other;
}

}  // namespace

void RequireDistinctFiles(const std::vector<std::pair<std::string, std::string>>& optionFiles) {
    for (std::size_t i = 0; i < optionFiles.size(); ++i) {
        const auto& [option, file] = optionFiles[i];
        if (file.empty() || IsStreamPath(file)) continue;
        // Looking at earlier entries only tests a pair once and puts the later option first in the
        // message.
        for (std::size_t j = 0; j < i; ++j)
            if (!optionFiles[j].second.empty() && SameFile(optionFiles[j].second, file))
                throw std::invalid_argument(option + ": '" + file + "' is the file of " +
                                            optionFiles[j].first);
    }
}

}  // namespace Platform
