// A stop asked for by signal raises the flag a long run reads, and ends
// nothing by itself.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "StopSignal.h"

namespace {

TEST(StopSignal, InterruptAndTerminateRaiseTheFlag) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                Platform::StopOnSignals();
                const bool before = Platform::StopRequested();
                std::raise(signal);
                std::exit(!before && Platform::StopRequested() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

}  // namespace
