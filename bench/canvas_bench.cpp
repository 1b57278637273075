// The canvas under the load of one graph: a fresh bitmap the size of the
// window's image, filled, three curves of a line segment every two pixels,
// the axes, a tick and a bold label per integer, and the two level labels.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <string>

#include "Bitmap.h"
#include "Canvas.h"

namespace {

constexpr int kWidth = 670;
constexpr int kHeight = 393;
constexpr int kTicks = 6;

void DrawGraphLikeLoad(qreal ratio) {
    QImage image = Platform::MakeBitmap(kWidth, kHeight, ratio);
    Platform::Canvas canvas(image);
    canvas.SetPenWidth(2);
    canvas.FillRect({0, 0}, {kWidth, kHeight});
    const QColor colours[] = {Qt::red, QColor(0, 128, 0), Qt::blue};
    for (int curve = 0; curve < 3; ++curve) {
        canvas.SetPenColor(colours[curve]);
        for (int x = 0; x <= kWidth; x += 2) {
            const int y = static_cast<int>(200 + 150 * std::sin(x * 0.05 + curve));
            x == 0 ? canvas.MoveTo({x, y}) : canvas.LineTo({x, y});
        }
    }
    canvas.SetPenColor(Qt::black);
    canvas.MoveTo({0, 374});
    canvas.LineTo({kWidth, 374});
    canvas.MoveTo({7, 0});
    canvas.LineTo({7, kHeight});
    for (int n = 0; n < kTicks; ++n) {
        const int x = 7 + n * 131;
        canvas.MoveTo({x, 367});
        canvas.LineTo({x, 382});
        canvas.SetFontSize(12);
        canvas.SetFontStyle({.bold = true});
        canvas.TextOut({x - 3, 378}, std::to_string(n));
    }
    canvas.TextOut({16, 180}, "0.5");
    canvas.TextOut({636, 180}, "0.5");
    canvas.Flush();
    benchmark::DoNotOptimize(image.constBits());
}

void BM_GraphLoad(benchmark::State& state) {
    const qreal ratio = static_cast<qreal>(state.range(0));
    for (auto _ : state) DrawGraphLikeLoad(ratio);
}
BENCHMARK(BM_GraphLoad)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A huge line far outside the bitmap costs no more than a short one.
void BM_ClippedHugeLine(benchmark::State& state) {
    QImage image = Platform::MakeBitmap(kWidth, kHeight, 1.0);
    Platform::Canvas canvas(image);
    canvas.SetPenWidth(2);
    for (auto _ : state) {
        canvas.MoveTo({5, 2'000'000'000});
        canvas.LineTo({-2'000'000'000, 7});
        canvas.MoveTo({-2'000'000'000, -1'000'000'000});
        canvas.LineTo({2'000'000'000, 1'000'000'000});
    }
    canvas.Flush();
}
BENCHMARK(BM_ClippedHugeLine);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
