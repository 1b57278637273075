// The draw command of the window: set-up, three curves as octave sums, axes,
// ticks and labels, and the value at the point, on the image at its opening
// size and on a 4K-wide one.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "NoiseUnit.h"
#include "RecordingBoxes.h"
#include "TFrameForm.h"

namespace {

constexpr int kPanelHeight = 117;
constexpr int kBevels = 2;

void DrawAllCurvesWithOctaves(benchmark::State& state) {
    const int imageWidth = static_cast<int>(state.range(0));
    const int imageHeight = static_cast<int>(state.range(1));
    NoiseUnit::NoiseVersion = NoiseUnit::kImprovedVersion;
    TFrameForm form;
    form.show();
    form.resize(imageWidth + kBevels, imageHeight + kBevels + kPanelHeight);
    form.CheckBox2->setChecked(true);
    form.CheckBox3->setChecked(true);
    form.CheckBox4->setChecked(true);
    if (form.Image1->size() != QSize(imageWidth, imageHeight)) {
        state.SkipWithError("the image did not take the asked size");
        return;
    }
    for (auto _ : state) {
        form.Button1Click(form.Button1);
        benchmark::DoNotOptimize(form.Image1->Image().constBits());
    }
}

// A thousand million integers on the axis, about 1.5 million per column.
void DrawWideFrameTicks(benchmark::State& state) {
    NoiseUnit::NoiseVersion = NoiseUnit::kImprovedVersion;
    TFrameForm form;
    form.show();
    form.Edit5->setText(QStringLiteral("-1e9"));
    for (auto _ : state) {
        form.Button1Click(form.Button1);
        benchmark::DoNotOptimize(form.Image1->Image().constBits());
    }
}

// Frames on which the rounded steps of the curves' t decide how far they get,
// all three curves with octaves: steps of 1.4 rounded to 1 (470 samples a
// curve), a step below half the spacing of doubles (t stands still), and
// Right below Left on an image one pixel wide (t runs off the image).
void DrawDegenerateFrame(benchmark::State& state) {
    const struct {
        const char* left;
        const char* right;
        int imageWidth;
    } frames[] = {{"4503599627370496", "4503599627370965", 670},
                  {"1e17", "1.0000000000000064e17", 670},
                  {"2", "1", 1}};
    const auto& frame = frames[state.range(0)];
    NoiseUnit::NoiseVersion = NoiseUnit::kImprovedVersion;
    TFrameForm form;
    form.show();
    form.resize(frame.imageWidth + kBevels, form.height());
    form.Edit5->setText(QString::fromLatin1(frame.left));
    form.Edit7->setText(QString::fromLatin1(frame.right));
    form.CheckBox2->setChecked(true);
    form.CheckBox3->setChecked(true);
    form.CheckBox4->setChecked(true);
    for (auto _ : state) {
        form.Button1Click(form.Button1);
        benchmark::DoNotOptimize(form.Image1->Image().constBits());
    }
}

// The button "A" from the click to the box: reading the point, the four
// scans of 76,503 evaluations each, and the report text.
void RangeReportCommand(benchmark::State& state) {
    NoiseUnit::NoiseVersion = NoiseUnit::kImprovedVersion;
    TFrameForm form;
    form.show();
    // The boxes are recorded instead of opened, so the command returns at once.
    TestSupport::RecordingBoxes boxes;
    for (auto _ : state) form.Button4Click(form.Button4);
    if (!boxes.errors.isEmpty() || boxes.messages.isEmpty())
        state.SkipWithError("the report failed");
}

}  // namespace

BENCHMARK(RangeReportCommand)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(DrawWideFrameTicks)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawDegenerateFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawAllCurvesWithOctaves)
    ->Args({670, 393})
    ->Args({3840, 2000})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
