/*
 * Replaces a file by way of a temporary one, or appends in place when the target is a stream.
 * WriteFileAtomically() asks IsStreamPath() first; for an ordinary file it then writes, sets the
 * mode, syncs, closes and renames, in that order, so the target's name never leads to unfinished
 * text. Once the temporary file exists, a failure up to and including the rename removes it before
 * the exception leaves.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "CheckedWrite.h"

namespace Platform {

namespace {

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/a" the slash is at 0, and substr(0, 0) would give an empty name instead of the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int fault) {
    throw std::runtime_error("cannot " + what + " " + path + ": " + std::strerror(fault));
}

mode_t NewFileMode() {
    // umask can only be read by setting it; it is set back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void WriteInPlace(const std::string& path, const std::string& text) {
    // Appending keeps what a shell's ">>" or earlier output put there.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) Fail("open", path, errno);
    try {
        WriteAll(fd, text, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) Fail("write", path, errno);
}

}  // namespace

bool IsStreamPath(const std::string& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return true;
    char folder[PATH_MAX];
    // /dev/stdout redirected to a regular file gets past the stat test above, so the folder
    // decides too, with links in it resolved first.
    if (!::realpath(Folder(path).c_str(), folder)) return false;
    const std::string real = folder;
    // The added slash keeps a folder such as /devices from matching /dev.
    for (const std::string special : {"/dev", "/proc"})
        if (real == special || real.rfind(special + "/", 0) == 0) return true;
    return false;
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
    if (IsStreamPath(path)) return WriteInPlace(path, text);
    struct stat status;
    const mode_t mode = ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : NewFileMode();
    const std::string folder = Folder(path);
    // The temporary file shares the target's folder because rename() cannot cross file systems.
    // For "out/a.csv" the template is "out/.a.csv.XXXXXX".
    std::string name = folder + "/." + BaseName(path) + ".XXXXXX";
    std::vector<char> temporary(name.begin(), name.end());
    temporary.push_back('\0');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) Fail("create a new file beside", path, errno);
    // mkstemp has filled in the X's in the buffer, so the real name is copied back for the calls
    // below.
    name = temporary.data();
    try {
        WriteAll(fd, text, name);
        // mkstemp creates the file with mode 0600; without this step the target would lose its old
        // permissions.
        if (::fchmod(fd, mode) != 0) Fail("set the permissions of", name, errno);
        if (::fsync(fd) != 0) Fail("write", name, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(name.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        // The unlink may overwrite errno, so the cause is kept first.
        const int fault = errno;
        ::unlink(name.c_str());
        Fail("write", name, fault);
    }
    if (::rename(name.c_str(), path.c_str()) != 0) {
        const int fault = errno;
        ::unlink(name.c_str());
        Fail("replace", path, fault);
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace Platform
