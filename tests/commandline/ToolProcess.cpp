/*
 * Starts a program with fork and exec and follows it through a pipe on its standard error and
 * through waitpid. The waits share one reading step that gathers the error text, so the child is
 * not held up by a full pipe while a test waits for it. Once the exit status is stored, the
 * process has been reaped and its id is not used again.
 */
#include "ToolProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

namespace ToolTesting {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting without end.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

}  // namespace

ToolProcess::ToolProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, int outputFd, int errorFd) {
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    // The argument array is built before the fork, since allocating memory in the child is not
    // async-signal-safe. Its pointers refer into words, which must stay unchanged until exec.
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // In the child only async-signal-safe calls, up to exec. The test
        // runner may ignore signals or block them; the tool starts afresh.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGPIPE, SIG_DFL);
        const int output = outputFd >= 0 ? outputFd : open("/dev/null", O_WRONLY);
        dup2(output, STDOUT_FILENO);
        // The copies made by dup2 lack the close-on-exec flag, so they survive exec while the
        // pipe's own ends close.
        dup2(errorFd >= 0 ? errorFd : errorPipe[1], STDERR_FILENO);
        if (chdir(folder.c_str()) != 0) _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held a write end, reading would never come to the end of the file.
    close(errorPipe[1]);
    errorFd_ = errorPipe[0];
}

ToolProcess::~ToolProcess() {
    if (status_ < 0 && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (errorFd_ >= 0) close(errorFd_);
}

// Waits up to the timeout for one chunk of at most 4096 bytes. End of file and a read error both
// close the pipe for good.
ToolProcess::Read ToolProcess::ReadSome(int timeoutMs) {
    if (errorFd_ < 0) return Read::Closed;
    pollfd p{errorFd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return Read::Nothing;
    char buffer[4096];
    const ssize_t got = read(errorFd_, buffer, sizeof buffer);
    if (got <= 0) {
        close(errorFd_);
        errorFd_ = -1;
        return Read::Closed;
    }
    error_.append(buffer, std::size_t(got));
    return Read::Some;
}

bool ToolProcess::WaitForError(const std::string& text, Seconds timeout) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
    while (error_.find(text) == std::string::npos) {
        if (Clock::now() >= deadline || ReadSome(MillisecondsLeft(deadline)) == Read::Closed)
            return false;
    }
    return true;
}

void ToolProcess::Signal(int signal) {
    // After reaping, the id could belong to another process.
    if (status_ < 0) kill(pid_, signal);
}

int ToolProcess::Wait(Seconds timeout) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
    while (status_ < 0) {
        int raw = 0;
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        if (Clock::now() >= deadline) return -1;
        // Reading doubles as the pause between checks, at most 50 ms. A closed pipe returns at
        // once, so a short sleep keeps the loop from spinning.
        if (ReadSome(std::min(50, MillisecondsLeft(deadline))) == Read::Closed) usleep(10'000);
    }
    // Collects what the child wrote just before it ended and is still in the pipe.
    while (ReadSome(0) == Read::Some) {
    }
    return status_;
}

Finished RunTool(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& folder) {
    ToolProcess tool(program, arguments, folder);
    const int status = tool.Wait(Seconds(10));
    return {status, tool.Error()};
}

std::string FreshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TOOL_RUNS_FOLDER) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace ToolTesting
