#pragma once

// A command-line tool run as a child process, for the tests of what the user
// sees of it: its exit status, what it writes on standard error, and how it
// takes a signal. Every wait is bounded, so that a tool that hangs fails its
// test instead of stopping the suite.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace ToolTesting {

using Seconds = std::chrono::duration<double>;

class ToolProcess {
  public:
    // Starts `program` with `arguments` in `folder`. Standard output goes to
    // `outputFd` when given (the child takes its own copy), otherwise to
    // /dev/null; standard error to `errorFd` when given, otherwise through a
    // pipe that this reads.
    ToolProcess(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& folder, int outputFd = -1, int errorFd = -1);
    ~ToolProcess();  // kills and reaps a child still running
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    // Reads standard error until it holds `text`; false when the tool ends
    // or `timeout` passes first.
    bool WaitForError(const std::string& text, Seconds timeout);
    void Signal(int signal);
    // The exit status, or 128 + the signal that ended it; -1 when it is still
    // running after `timeout`.
    int Wait(Seconds timeout);
    // Everything read from standard error so far (all of it after Wait).
    const std::string& Error() const { return error_; }

  private:
    enum class Read { Some, Nothing, Closed };
    Read ReadSome(int timeoutMs);

    pid_t pid_ = -1;
    int errorFd_ = -1;
    std::string error_;
    int status_ = -1;
};

// Runs a tool to its end (at most 10 s): its status and standard error.
struct Finished {
    int status;
    std::string error;
};
Finished RunTool(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& folder);

// A fresh, empty folder for a test's files, in the build tree.
std::string FreshFolder(const std::string& name);

}  // namespace ToolTesting
