// The study window: a plane picture computed on the thread pool, and the UI
// thread's longest single event handler while the plane is dragged.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>

#include "ColourMap.h"
#include "MessageBoxes.h"
#include "NoiseUnit.h"
#include "PlaneComputation.h"
#include "PlaneWidget.h"
#include "StudyController.h"
#include "StudyWindow.h"
#include "TFrameForm.h"

namespace {

// Times every event the application hands to a receiver from its loop (not
// those a handler sends on itself, which count in their sender's time).
class TimedApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool done = QApplication::notify(receiver, event);
            --depth_;
            return done;
        }
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuStart = ThreadCpuNanoseconds();
        const bool done = QApplication::notify(receiver, event);
        const qint64 wall = timer.nsecsElapsed();
        const qint64 cpu = ThreadCpuNanoseconds() - cpuStart;
        longestCpu = std::max(longestCpu, cpu);
        longest = std::max(longest, wall);
        --depth_;
        return done;
    }

    // Wall time, and the UI thread's own processor time (which other
    // programs on a busy machine do not stretch).
    qint64 longest = 0;
    qint64 longestCpu = 0;

    static qint64 ThreadCpuNanoseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

  private:
    int depth_ = 0;
};

// A full picture of `width` × `height` samples of opnoise(5, 0.5, ...) of one
// version, on the application's thread pool (both cores), from the request
// to the result on the UI thread. Colours 0 take the fixed range (colour bins
// from the fast pass), 1 the range fitted to the samples, 2 the difference
// 2002 − 1985 (both evaluate every sample exactly), 3 the slope |∇f| and 4
// the relief, both from the exact gradient rows.
void PlaneOnThreadPool(benchmark::State& state) {
    NoiseBulk::Prepare();
    Study::PlaneRequest request;
    request.function = Study::Function::OctaveNoise;
    request.versions = {static_cast<std::int32_t>(state.range(2))};
    if (state.range(3) == 1) request.colours = Study::ColourRange::Fitted;
    if (state.range(3) == 2) {
        request.versions = {2002, 1985};
        request.difference = true;
    }
    if (state.range(3) == 3) request.show = Study::PlaneShow::Slope;
    if (state.range(3) == 4) request.show = Study::PlaneShow::Relief;
    if (state.range(3) == 5) {
        request.show = Study::PlaneShow::Slope;
        request.colours = Study::ColourRange::Fitted;
    }
    request.point = Study::Point{1.53431, 1.53431, 1.53431};
    request.view = Study::PlaneView::Fitted(-0.05, 5.05, static_cast<int>(state.range(0)),
                                            static_cast<int>(state.range(1)));
    Study::PlaneComputation computation(QThreadPool::globalInstance());
    for (auto _ : state) {
        computation.Start(request, false);
        computation.WaitUntilIdle();
    }
    state.counters["threads"] = QThreadPool::globalInstance()->maxThreadCount();
}

// 100 drag steps of 3 pixels across the plane, one every 16 ms as a mouse
// reports them at 60 Hz, with the study window at its designed size showing
// both versions of the octave sum; between steps the event loop runs, so
// coarse and full pictures arrive as they would. The figure is the longest
// time any one event took on the UI thread.
void DragLongestHandler(benchmark::State& state) {
    auto& application = static_cast<TimedApplication&>(*QApplication::instance());
    NoiseUnit::NoiseVersion = NoiseUnit::kImprovedVersion;
    TFrameForm form;
    Study::StudyController study(form);
    form.show();
    form.CheckBox4->setChecked(true);
    form.Button1Click(form.Button1);
    study.Open();
    Study::StudyWindow& window = study.Window();
    window.resize(window.sizeHint());
    Study::PlaneWidget& plane = window.Plane();
    plane.SetShow(static_cast<Study::PlaneShow>(state.range(0)));
    plane.Computation().WaitUntilIdle();
    QApplication::processEvents();
    const int startedBefore = plane.Computation().Started();
    qint64 longestWall = 0, longestCpu = 0;
    for (auto _ : state) {
        application.longest = 0;
        application.longestCpu = 0;
        QPointF at = QRectF(plane.PictureRect(0)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, plane.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&plane, &press);
        for (int step = 0; step < 100; ++step) {
            at += QPointF(step < 50 ? 3 : -3, 1);
            QMouseEvent move(QEvent::MouseMove, at, plane.mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&plane, &move);
            QElapsedTimer frame;
            frame.start();
            while (frame.elapsed() < 16) QApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, at, plane.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&plane, &release);
        plane.Computation().WaitUntilIdle();
        QApplication::processEvents();
        longestWall = std::max(longestWall, application.longest);
        longestCpu = std::max(longestCpu, application.longestCpu);
    }
    // The longest over every drag, not an average.
    state.counters["longest_handler_ms"] = static_cast<double>(longestWall) / 1e6;
    state.counters["longest_handler_cpu_ms"] = static_cast<double>(longestCpu) / 1e6;
    state.counters["plane_samples"] = plane.View().width * plane.View().height;
    // Pictures asked for per drag, coarse and full.
    state.counters["pictures_started"] =
        static_cast<double>(plane.Computation().Started() - startedBefore) /
        static_cast<double>(state.iterations());
}

// The step of a plane's row that turns colour bins into pixels, alone
// (counting 0) and with the shown histogram's count in the same loop
// (counting 1): what the histogram adds to a picture of 670 x 393 samples.
void PictureColouring(benchmark::State& state) {
    constexpr int kWidth = 670, kHeight = 393;
    const bool counting = state.range(0) != 0;
    std::vector<std::uint16_t> bins(kWidth);
    for (int c = 0; c < kWidth; ++c) bins[c] = static_cast<std::uint16_t>((c * 37 + c / 7) % 256);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::vector<std::array<std::uint32_t, Study::kColourCount>> counts(kHeight);
    for (auto _ : state) {
        for (int row = 0; row < kHeight; ++row) {
            auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
            auto& rowCounts = counts[row];
            rowCounts.fill(0);
            for (int c = 0; c < kWidth; ++c) {
                pixels[c] = Study::BinColour(bins[c]);
                if (counting) ++rowCounts[bins[c]];
            }
        }
        benchmark::DoNotOptimize(image.constBits());
        benchmark::DoNotOptimize(counts.data());
    }
}

}  // namespace

BENCHMARK(PictureColouring)->ArgName("counting")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlaneOnThreadPool)
    ->ArgNames({"width", "height", "version", "colours"})
    ->Args({670, 393, 2002, 0})
    ->Args({670, 393, 1985, 0})
    ->Args({670, 393, 2002, 1})
    ->Args({670, 393, 0, 2})
    ->Args({670, 393, 2002, 3})
    ->Args({670, 393, 2002, 4})
    ->Args({670, 393, 1985, 3})
    ->Args({670, 393, 2002, 5})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// `show`: the value, the slope or the relief (Study::PlaneShow).
BENCHMARK(DragLongestHandler)
    ->ArgName("show")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    TimedApplication application(qtArgc, argv);
    Platform::SetApplicationTitle(QStringLiteral("Perlin Noise"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
