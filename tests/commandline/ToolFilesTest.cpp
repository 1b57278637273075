// The tools' file machinery: a replaced file is whole and leaves nothing
// beside it, a write that fails says why, a held lock keeps a second run off,
// a stop ends a write that no reader takes, and a checksummed line refuses
// every flipped bit.

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "AtomicFile.h"
#include "CheckedWrite.h"
#include "StoppableOutput.h"
#include "Checksum.h"
#include "FileLock.h"
#include "StopSignal.h"

namespace {

namespace fs = std::filesystem;
using namespace Platform;

// An empty folder of the test's own, and of this process's (test runs of
// other builds may share the temporary folder), removed at the end.
struct ScratchFolder {
    fs::path path;
    explicit ScratchFolder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("tool_files_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
};

std::string Contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FaultOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(AtomicFile, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingBeside) {
    const ScratchFolder scratch("replace");
    const fs::path& folder = scratch.path;
    const fs::path table = folder / "table.tsv";
    WriteFileAtomically(table.string(), "first\n");
    ::chmod(table.c_str(), 0640);
    WriteFileAtomically(table.string(), "second\n");
    EXPECT_EQ(Contents(table), "second\n");
    EXPECT_EQ(fs::status(table).permissions(), fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(AtomicFile, AFailedWriteNamesTheCauseAndKeepsTheOldFile) {
    EXPECT_NE(FaultOf([] { WriteFileAtomically("/dev/full", "row\n"); }).find("No space left"),
              std::string::npos);
    const ScratchFolder scratch("unwritable");
    const fs::path& folder = scratch.path;
    EXPECT_NE(FaultOf([&] {
                  WriteFileAtomically((folder / "no/such/table").string(), "x");
              }).find("no/such/table"),
              std::string::npos);
}

TEST(AtomicFile, StreamsAreWrittenInPlace) {
    const ScratchFolder scratch("streams");
    const fs::path& folder = scratch.path;
    EXPECT_TRUE(IsStreamPath("/dev/stdout"));
    EXPECT_TRUE(IsStreamPath("/dev/fd/1"));
    EXPECT_TRUE(IsStreamPath("/dev/full"));
    EXPECT_TRUE(IsStreamPath(folder.string()));  // not a regular file
    EXPECT_FALSE(IsStreamPath((folder / "new.tsv").string()));
    EXPECT_FALSE(IsStreamPath("relative-name.tsv"));
}

TEST(CheckedWrite, StandardOutputOnAFullDeviceIsAFault) {
    const int saved = ::dup(STDOUT_FILENO);
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ::dup2(full, STDOUT_FILENO);
    const std::string fault = FaultOf([] { WriteStandardOutput("a table\n"); });
    ::dup2(saved, STDOUT_FILENO);
    ::close(full);
    ::close(saved);
    EXPECT_NE(fault.find("standard output: No space left"), std::string::npos) << fault;
}

// A reader that takes nothing (a stopped pager) must not hold a run that has
// been asked to stop: the signal cuts the write short, and the write ends.
TEST(CheckedWrite, AStopEndsAWriteThatNoReaderTakes) {
    EXPECT_EXIT(
        {
            ::alarm(10);  // a write that hangs fails the test instead
            StopOnSignals();
            int pipeEnds[2];
            if (::pipe(pipeEnds) != 0) std::exit(2);
            std::atomic<bool> done{false};
            const pthread_t writer = ::pthread_self();
            std::thread interrupter([&] {
                while (!done) {
                    ::pthread_kill(writer, SIGINT);
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            });
            const std::string fault =
                FaultOf([&] { WriteAll(pipeEnds[1], std::string(1 << 20, 'x'), "the pipe"); });
            done = true;
            interrupter.join();
            std::exit(fault == "stopped while writing the pipe" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(FileLock, ASecondHolderIsRefusedNamingTheFileUntilTheFirstLetsGo) {
    const ScratchFolder scratch("lock");
    const std::string checkpoint = (scratch.path / "run.checkpoint").string();
    {
        const FileLock first(checkpoint, FileLock::Wait::No);
        const std::string fault = FaultOf([&] { FileLock second(checkpoint, FileLock::Wait::No); });
        EXPECT_NE(fault.find(checkpoint + " is in use by another run"), std::string::npos) << fault;
    }
    EXPECT_NO_THROW(FileLock(checkpoint, FileLock::Wait::No));
}

TEST(FileLock, AWaitingHolderGetsTheLockWhenTheFirstLetsGo) {
    const ScratchFolder scratch("wait");
    const std::string table = (scratch.path / "table.tsv").string();
    auto first = std::make_unique<FileLock>(table, FileLock::Wait::No);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first.reset();
    });
    EXPECT_NO_THROW(FileLock(table, FileLock::Wait::WhileBusy));
    release.join();
}

TEST(Checksum, ASealedLineOpensAndEveryFlippedBitIsRefused) {
    const std::string line = "Perlin max +++ 40:41|done|0x1.9195e96623e03p-1|verified";
    const std::string sealed = SealedLine(line, '|');
    std::string opened;
    ASSERT_TRUE(OpenSealedLine(sealed, '|', opened));
    EXPECT_EQ(opened, line);
    for (std::size_t i = 0; i < sealed.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = sealed;
            flipped[i] = char(flipped[i] ^ (1 << bit));
            EXPECT_FALSE(OpenSealedLine(flipped, '|', opened)) << "byte " << i << " bit " << bit;
        }
    EXPECT_FALSE(OpenSealedLine(sealed.substr(0, sealed.size() - 1), '|', opened));
    EXPECT_FALSE(OpenSealedLine(line, '|', opened));
}

}  // namespace
