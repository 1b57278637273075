// The spectra of a plane computed off the UI thread: a view that spans a
// period is transformed over exactly one period with no window, a smaller
// one with the Hann window; a newer request supersedes an older one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThreadPool>

#include "SpectrumComputation.h"
#include "SpectrumPanel.h"

using namespace Study;

namespace {

// Builds a square view of 64 by 64 samples whose side is the given number of units, so the step is
// units / 64: 256 gives 4, and 10 gives 0.15625.
SpectrumRequest RequestOver(double units) {
    NoiseBulk::Prepare();
    SpectrumRequest request;
    request.function = Function::OctaveNoise;
    request.versions = {2002, 1985};
    // At a step of 4 the view's own coordinates are all whole numbers. The fraction in each
    // coordinate here keeps the samples off the integer lattice, where the noise is 0.5 everywhere
    // and a spectrum would have nothing to show.
    request.point = Point{0.5, 0.5, 1.53431};
    request.view =
        PlaneView{.left = 0, .top = units, .step = units / 64, .width = 64, .height = 64};
    request.size = 64;
    return request;
}

struct WindowCase {
    const char* name;
    double units;
    Spectrum::Window window;
};

class SpectrumOfView : public testing::TestWithParam<WindowCase> {};

TEST_P(SpectrumOfView, OnePeriodNeedsNoWindowASmallerViewTheHannWindow) {
    const auto result = ComputeSpectra(RequestOver(GetParam().units), 2);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->fault.isEmpty());
    ASSERT_EQ(result->spectra.size(), 2u);
    EXPECT_EQ(result->plan.window, GetParam().window);
    for (const auto& s : result->spectra) EXPECT_GT(s.Total(), 0);
    SpectrumPanel panel;
    panel.SetResult(result);
    EXPECT_TRUE(
        panel.Note().contains(GetParam().window == Spectrum::Window::None ? "no window" : "Hann"));
}

INSTANTIATE_TEST_SUITE_P(Views, SpectrumOfView,
                         testing::Values(WindowCase{"period", 256, Spectrum::Window::None},
                                         WindowCase{"smaller", 10, Spectrum::Window::Hann}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpectrumComputation, ANewerRequestSupersedesTheOneUnderWay) {
    QThreadPool pool;
    SpectrumComputation computation(&pool);
    QSignalSpy finished(&computation, &SpectrumComputation::Finished);
    computation.Start(RequestOver(256));
    const SpectrumRequest newer = RequestOver(10);
    computation.Start(newer);
    QElapsedTimer clock;
    clock.start();
    // Waits in slices of at most 10 ms and runs the event loop between them, so that whatever the
    // workers post to this thread is delivered. The 30 s limit keeps a computation that stays busy
    // from hanging the test.
    while (computation.Busy() && clock.elapsed() < 30000) {
        pool.waitForDone(10);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(finished.count(), 1);
    const auto result = finished.at(0).at(0).value<std::shared_ptr<const SpectrumResult>>();
    // The two requests differ only in their view, so the view tells which one was reported.
    EXPECT_EQ(result->request.view, newer.view);
}

}  // namespace
