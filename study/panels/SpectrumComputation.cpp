/*
 * Samples the function over a grid in the plane, once per version, and turns each grid into a
 * power spectrum, all in a pool job launched by Start. Each run has its own cancel flag, shared by
 * the job and the object, and Start sets the old flag before it makes a new one. The result
 * returns by a queued call on the application object's thread, which emits Finished only if its
 * flag is unset and still the current one.
 */
#include "SpectrumComputation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "ApproximateRow.h"
#include "FaultText.h"

namespace Study {

namespace {

// Threads of one spectrum: the pool's, as the plane uses them.
constexpr int kThreads = 2;

}  // namespace

std::shared_ptr<const SpectrumResult> ComputeSpectra(const SpectrumRequest& request, int threads,
                                                     const std::atomic<bool>* cancel) {
    auto result = std::make_shared<SpectrumResult>();
    result->request = request;
    const PlaneView& view = request.view;
    const double width = view.width * view.step, height = view.height * view.step;
    // The view's last row is its bottom, the edge from which the plan's rows count up.
    const double bottom = view.Vertical(view.height - 1);
    result->plan = Spectrum::PlanFor(view.left, bottom, width, height, request.size);
    const Spectrum::SpectrumPlan& plan = result->plan;
    const PlaneAxes axes = AxesOf(request.plane);
    std::vector<double> t(plan.size);
    for (int i = 0; i < plan.size; ++i) t[i] = plan.left + i * plan.spacing;
    try {
        for (const std::int32_t version : request.versions) {
            const auto grid = Spectrum::SampleRows(
                plan, threads,
                [&](int row, std::span<double> out) {
                    // The horizontal offset is 0 because t already carries the positions along the
                    // line.
                    const Point through = PointInPlane(request.plane, request.point, 0.0,
                                                       plan.bottom + row * plan.spacing);
                    const Line line{through.x, through.y, through.z, axes.horizontal};
                    NoiseBulk::ApproximateRow(request.function, version, line, t, out);
                },
                cancel);
            if (!grid) return nullptr;
            auto spectrum = Spectrum::ComputeSpectrum(*grid, plan.window, threads, cancel);
            if (!spectrum) return nullptr;
            result->spectra.push_back(std::move(*spectrum));
        }
    } catch (const std::exception& fault) {
        // A failure in the second version drops the first's spectrum too, so that no partial set
        // is reported beside the fault.
        result->spectra.clear();
        result->fault = FaultText(fault);
    }
    return result;
}

SpectrumComputation::SpectrumComputation(QThreadPool* pool, QObject* parent)
    : QObject(parent), pool_(pool) {
    qRegisterMetaType<std::shared_ptr<const SpectrumResult>>();
}

SpectrumComputation::~SpectrumComputation() {
    // The job is not waited for: it holds its own request and flag, and its queued call finds self
    // null.
    Cancel();
}

void SpectrumComputation::Start(const SpectrumRequest& request) {
    Cancel();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    ++busy_;
    QPointer<SpectrumComputation> self(this);
    // The job keeps its own copy of the flag; the result comes back through
    // a queued call, dropped when a newer request has replaced this one.
    QThreadPool* pool = pool_;
    (void)QtConcurrent::run(pool, [self, request, cancel] {
        auto result = ComputeSpectra(request, kThreads, cancel.get());
        QMetaObject::invokeMethod(
            qApp,
            [self, result, cancel] {
                if (!self) return;
                // Counted down before the checks, since dropped runs were counted in Start as
                // well.
                --self->busy_;
                // The flag's value catches a Cancel with no new Start; the pointer comparison
                // catches a run that was replaced.
                if (!result || cancel->load() || cancel != self->cancel_) return;
                emit self->Finished(result);
            },
            Qt::QueuedConnection);
    });
}

void SpectrumComputation::Cancel() {
    if (cancel_) cancel_->store(true);
}

}  // namespace Study
