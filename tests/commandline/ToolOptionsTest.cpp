// The command line read as "--name value" pairs: what reaches the tool, the
// faults a command line can raise, and the thread count.

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "ToolOptions.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kUsage = "usage: tool [--known V]\n";

// Runs ForEachOption over `words` (the program's name first) with a tool that
// knows only --known; what it was handed, or the fault's message.
struct Outcome {
    Pairs handed;
    std::string fault;
};

Outcome Read(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    Outcome outcome;
    try {
        Platform::ForEachOption(int(argv.size()), argv.data(), kUsage,
                                [&](const std::string& name, const std::string& value) {
                                    outcome.handed.emplace_back(name, value);
                                    return name == "--known";
                                });
    } catch (const std::invalid_argument& e) {
        outcome.fault = e.what();
    }
    return outcome;
}

struct CommandLineCase {
    const char* name;
    std::vector<std::string> words;
    Pairs handed;
    std::string fault;
};

class ForEachOptionTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(ForEachOptionTest, HandsOverThePairsInOrderOrFaults) {
    const CommandLineCase& c = GetParam();
    const Outcome outcome = Read(c.words);
    EXPECT_EQ(outcome.handed, c.handed);
    EXPECT_EQ(outcome.fault, c.fault);
}

const CommandLineCase kCommandLines[] = {
    {"Nothing", {"tool"}, {}, ""},
    {"TwoPairs",
     {"tool", "--known", "1", "--known", "2"},
     {{"--known", "1"}, {"--known", "2"}},
     ""},
    // Help only in a name's place: as a value it is the value.
    {"HelpAsAValue", {"tool", "--known", "--help"}, {{"--known", "--help"}}, ""},
    {"MissingValue",
     {"tool", "--known", "1", "--known"},
     {{"--known", "1"}},
     "missing value after --known"},
    {"UnknownName", {"tool", "--other", "1"}, {{"--other", "1"}}, "unknown option --other"},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, ForEachOptionTest, testing::ValuesIn(kCommandLines),
                         CaseNames::ByName{});

TEST(ForEachOption, HelpPrintsTheUsageAndEndsTheProgram) {
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        // The usage goes to standard error here, where the exit check reads it.
        EXPECT_EXIT(
            {
                std::cout.rdbuf(std::cerr.rdbuf());
                Read({"tool", "--known", "1", help, "--other"});
            },
            testing::ExitedWithCode(0), "^usage: tool \\[--known V\\]\n$");
    }
}

TEST(ThreadCount, IsAWholeNumberFromOneToTheLimit) {
    EXPECT_EQ(Platform::ThreadCount("1"), 1);
    EXPECT_EQ(Platform::ThreadCount("12"), 12);
    EXPECT_EQ(Platform::ThreadCount(std::to_string(Platform::kMaxThreads)), Platform::kMaxThreads);
    for (const std::string& text :
         std::vector<std::string>{"0", "-2", std::to_string(Platform::kMaxThreads + 1), "many"}) {
        SCOPED_TRACE(text);
        try {
            Platform::ThreadCount(text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), "--threads: '" + text + "' is not a whole number from 1 to " +
                                    std::to_string(Platform::kMaxThreads));
        }
    }
    EXPECT_GE(Platform::DefaultThreadCount(), 1);
    EXPECT_LE(Platform::DefaultThreadCount(), Platform::kMaxThreads);
}

}  // namespace
