// Thousands of random user actions on the real window, from a fixed seed, with
// the boxes answered at once. After every event the window must still keep
// its rules (WindowRules.h), and no event may take absurdly long; the number
// of events and the longest one are printed for the record.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <map>

#include "NoiseUnit.h"
#include "RecordingBoxes.h"
#include "TFrameForm.h"
#include "WindowMonkey.h"
#include "WindowRules.h"

namespace {

constexpr std::uint64_t kSeed = 20261216;
constexpr int kEvents = 20000;
// Timing is not what this test is about: only a hang-like event fails it.
constexpr qint64 kAbsurdMilliseconds = 10'000;
// Enough broken rules to see a pattern; the rest would only repeat it.
constexpr int kReportedBreaks = 10;

// The error boxes by kind, for the record: the conversion error quotes many
// texts, the floating-point messages are fixed.
QString Kind(const QString& error) {
    return error.startsWith('\'') ? QStringLiteral("conversion error") : error;
}

bool Draws(Monkey::Action action) {
    using enum Monkey::Action;
    return action == Enter || action == ToggleBox || action == DrawButton || action == Scroll ||
           action == Resize;
}

TEST(Monkey, WindowKeepsItsRulesUnderRandomEvents) {
    TestSupport::RecordingBoxes boxes;
    TFrameForm form;
    FrameForm = &form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    ASSERT_TRUE(boxes.TakeErrors().isEmpty()) << "the window opens without an error";

    Monkey::WindowMonkey monkey(form, kSeed);
    std::map<QString, int> errorsShown;
    int quietDraws = 0;
    qint64 longest = 0;
    QString longestEvent;
    int reported = 0;
    int run = 0;
    for (; run < kEvents && reported < kReportedBreaks; ++run) {
        const Monkey::WindowState before = Monkey::WindowState::Of(form);
        QElapsedTimer timer;
        timer.start();
        const Monkey::Event event = monkey.Next();
        const qint64 elapsed = timer.elapsed();
        if (elapsed > longest) {
            longest = elapsed;
            longestEvent = event.description;
        }
        EXPECT_LT(elapsed, kAbsurdMilliseconds) << event.description.toStdString();

        const Monkey::Shown shown{boxes.TakeErrors(), boxes.TakeMessages()};
        for (const QString& error : shown.errors) ++errorsShown[Kind(error)];
        if (Draws(event.action) && shown.errors.isEmpty()) ++quietDraws;
        const Monkey::WindowState after = Monkey::WindowState::Of(form);
        const QStringList broken = Monkey::BrokenRules(event, before, after, shown, form);
        for (const QString& rule : broken) {
            ADD_FAILURE() << "event " << run << " (" << event.description.toStdString()
                          << "): " << rule.toStdString();
            ++reported;
        }
    }
    FrameForm = nullptr;
    std::printf(
        "monkey: seed %llu, %d events (%d drawing commands without an error), "
        "longest %lld ms (%s)\n",
        static_cast<unsigned long long>(kSeed), run, quietDraws, static_cast<long long>(longest),
        longestEvent.toUtf8().constData());
    for (const auto& [message, count] : errorsShown)
        std::printf("  %5d x %s\n", count, message.toUtf8().constData());
    RecordProperty("events", run);
    RecordProperty("longest_ms", static_cast<int>(longest));
}

}  // namespace
