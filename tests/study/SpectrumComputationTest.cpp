// The spectra of a plane computed off the UI thread: a view that spans a
// period is transformed over exactly one period with no window, a smaller
// one with the Hann window; a newer request supersedes an older one. The
// panel opens zoomed to the band that holds 99.9 % of the power, and its box
// widens it to the sampling limit.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <cmath>

#include "SpectrumBand.h"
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

// The power of a spectrum at frequencies within `f` on both axes.
double PowerWithin(const Spectrum::PowerSpectrum& s, double f) {
    double sum = 0;
    for (int ky = -s.rows / 2; ky < s.rows / 2; ++ky)
        for (int kx = -s.columns / 2; kx < s.columns / 2; ++kx)
            if (std::fabs(s.FrequencyX(kx)) <= f && std::fabs(s.FrequencyY(ky)) <= f)
                sum += s.At(ky, kx);
    return sum;
}

// Over 10 units in 512 samples the sampling limit is 25.6 cycles a unit,
// while the noise's power lies within a few: the panel shows a band that
// holds 99.9 % of every spectrum's power, no wider than a round step above
// the narrowest such band, until "All frequencies" is ticked.
TEST(SpectrumPanel, OpensZoomedToTheBandOfMostOfThePower) {
    SpectrumRequest request = RequestOver(10);
    request.function = Function::Noise;
    request.view.step = 10.0 / 512;
    request.view.width = request.view.height = 512;
    request.size = 512;
    const auto result = ComputeSpectra(request, 4);
    ASSERT_TRUE(result && result->fault.isEmpty());
    SpectrumPanel panel;
    panel.resize(560, 420);
    panel.SetResult(result);
    const double nyquist = result->spectra.front().FrequencyX(256);
    const double shown = panel.ShownFrequency();
    EXPECT_LT(shown, nyquist / 2);
    int widest = 0;
    for (const auto& s : result->spectra) {
        EXPECT_GE(PowerWithin(s, shown), kShownPowerShare * s.Total());
        const int band = PowerBandIndex(s, kShownPowerShare);
        widest = std::max(widest, band);
        // The band is the narrowest: one step less holds less.
        EXPECT_LT(PowerWithin(s, s.FrequencyX(band - 1)), kShownPowerShare * s.Total());
    }
    EXPECT_LE(shown, 5 * result->spectra.front().FrequencyX(widest));
    // The share in the window's locale, as every number the window shows.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString label = panel.AxisLabel();
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(label.contains(QStringLiteral("the band of 99,9 % of the power")))
        << label.toStdString();

    panel.show();
    QCheckBox& all = panel.AllFrequenciesBox();
    QTest::mouseClick(&all, Qt::LeftButton, {}, QPoint(4, all.height() / 2));
    EXPECT_TRUE(all.isChecked());
    EXPECT_EQ(panel.ShownFrequency(), nyquist);
    EXPECT_EQ(panel.AxisLabel(), QStringLiteral("cycles per unit, up to the sampling limit"));
}

}  // namespace
