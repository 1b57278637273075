// Writes that neither a full pipe nor a vanished reader can hold.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "StopSignal.h"
#include "StoppableOutput.h"

namespace {

const std::string kText(100'000, 'x');  // more than a pipe holds

TEST(WriteStoppably, AReaderThatHasGoneIsReportedNotFatal) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    EXPECT_EXIT(
        {
            Platform::StopOnSignals();  // ignores SIGPIPE
            int error = 0;
            const bool gone =
                Platform::WriteStoppably(ends[1], kText, &error) == Platform::Written::ReaderGone;
            std::exit(gone && error == EPIPE ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    close(ends[1]);
}

// Nobody reads: the write waits until the stop comes, then gives up.
TEST(WriteStoppably, AFullPipeHoldsItOnlyUntilAStop) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_EXIT(
        {
            Platform::StopOnSignals();
            signal(SIGALRM, [](int) { Platform::RequestStop(Platform::StopCause::Signal); });
            alarm(1);
            const Platform::Written written = Platform::WriteStoppably(ends[1], kText);
            std::exit(written == Platform::Written::Stopped ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
