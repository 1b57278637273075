#pragma once

// Writing a result file so that a reader never sees half of it: the text goes
// to a new file of a unique name in the target's folder (mkstemp), is flushed
// to the disk (fsync) and then renamed over the target, so that a crash or a
// kill mid-write leaves the old file or the new one, and two runs never write
// into one temporary file.

#include <string>

namespace Platform {

// Whether `path` names a stream rather than a file a run keeps: a device, a
// pipe or a terminal (anything not a regular file, such as /dev/full), or a
// name in /dev or /proc (/dev/stdout, /dev/fd/1). Such a target is written in
// place: it cannot be replaced by renaming, and nothing can be merged into it.
bool IsStreamPath(const std::string& path);

// Replaces the file at `path` with `text` as above, keeping the old file's
// permissions (a new one gets those the umask leaves of 0666); a stream path
// is written in place. Throws std::runtime_error naming the file and the cause
// when any step fails, leaving no temporary file behind.
void WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace Platform
