// Walks the broadcast in C order, a row (the last axis) at a time, in blocks
// that each thread takes from its own contiguous share of the result. Between
// blocks every thread looks for a stop and for an earlier fault; the calling
// thread also asks the caller whether to stop, in its own share and while it
// waits for the others.

#include "BroadcastEvaluation.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

#include "FloatFault.h"
#include "NoiseUnit.h"

namespace NoisePython {

namespace {

// Samples per exact-row call: a thread looks for an earlier fault found by
// another thread between blocks, and a row with a stride copies its varying
// coordinate into a buffer of this size.
constexpr std::size_t kBlock = 1024;
// Below this many samples per thread, starting a thread costs more than it saves.
constexpr std::size_t kMinSamplesPerThread = 16384;

constexpr std::size_t kNoFault = std::numeric_limits<std::size_t>::max();

// The broadcast without its axes of length 1, and with neighbouring axes merged
// wherever every array steps through them as through one axis; at least one
// axis remains, the last one the longest run the walk can take in one go.
struct Layout {
    std::vector<std::size_t> shape;
    std::array<std::vector<std::ptrdiff_t>, 3> strides;
};

Layout Simplified(std::span<const std::size_t> shape,
                  const std::array<StridedCoordinates, 3>& xyz) {
    Layout layout;
    for (std::size_t axis = 0; axis < shape.size(); ++axis) {
        if (shape[axis] == 1) continue;
        const auto length = static_cast<std::ptrdiff_t>(shape[axis]);
        const bool mergeable =
            !layout.shape.empty() && std::ranges::all_of(std::array{0, 1, 2}, [&](int i) {
                return layout.strides[i].back() == xyz[i].strides[axis] * length;
            });
        if (mergeable) {
            layout.shape.back() *= shape[axis];
            for (int i = 0; i < 3; ++i) layout.strides[i].back() = xyz[i].strides[axis];
        } else {
            layout.shape.push_back(shape[axis]);
            for (int i = 0; i < 3; ++i) layout.strides[i].push_back(xyz[i].strides[axis]);
        }
    }
    if (layout.shape.empty()) {
        layout.shape.push_back(1);
        for (auto& strides : layout.strides) strides.push_back(0);
    }
    return layout;
}

// The earliest fault any thread has met so far.
class FirstFault {
  public:
    void Offer(std::size_t index, const std::string& message) {
        const std::lock_guard lock(mutex_);
        if (index < index_.load()) {
            fault_ = EvaluationFault{index, message};
            index_.store(index);
        }
    }
    // Whether a fault before `index` is known, so work from `index` on is moot.
    bool Before(std::size_t index) const { return index_.load(std::memory_order_relaxed) < index; }
    std::optional<EvaluationFault> Take() { return std::move(fault_); }

  private:
    std::mutex mutex_;
    std::atomic<std::size_t> index_{kNoFault};
    std::optional<EvaluationFault> fault_;
};

// Whether the work is to stop. Only the calling thread asks the caller, and
// only until the answer is yes, so that one request is answered once.
class StopSignal {
  public:
    explicit StopSignal(const StopRequest& request) : request_(request) {}

    bool Raised() const { return raised_.load(std::memory_order_relaxed); }
    void Raise() { raised_.store(true, std::memory_order_relaxed); }

    void Ask() {
        if (Raised()) return;
        lastAsked_ = Clock::now();
        if (request_()) Raise();
    }
    void AskWhenDue() {
        if (Clock::now() - lastAsked_ >= kStopRequestInterval) Ask();
    }

  private:
    using Clock = std::chrono::steady_clock;
    const StopRequest& request_;
    std::atomic<bool> raised_{false};
    Clock::time_point lastAsked_ = Clock::now();
};

// The helper threads still running, for the calling thread to wait on in
// steps between which it asks whether to stop.
class RunningHelpers {
  public:
    explicit RunningHelpers(std::size_t count) : count_(count) {}
    void Done() {
        const std::lock_guard lock(mutex_);
        --count_;
        allDone_.notify_all();
    }
    // Whether all have ended within `timeout`.
    bool WaitFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return allDone_.wait_for(lock, timeout, [&] { return count_ == 0; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable allDone_;
    std::size_t count_;
};

// The bulk evaluator's exact rows know the four functions, opnoise only with
// the standard octave sum.
bool RowsCanBeBulk(const Evaluation& evaluation) {
    return evaluation.function != NoiseBulk::Function::OctaveNoise ||
           (evaluation.octaves == NoiseUnit::kStandardOctaves &&
            evaluation.persistence == NoiseUnit::kStandardPersistence);
}

// A run of samples along the last axis: each coordinate's first element and step.
struct Run {
    std::array<const double*, 3> start;
    std::array<std::ptrdiff_t, 3> step;
    std::size_t length;
};

class RangeWalker {
  public:
    // `asks`: whether this walker runs on the calling thread, which asks the
    // caller whether to stop.
    RangeWalker(const Evaluation& evaluation, const Layout& layout, double* out,
                FirstFault& firstFault, StopSignal& stop, bool asks)
        : evaluation_(evaluation),
          layout_(layout),
          out_(out),
          firstFault_(firstFault),
          stop_(stop),
          asks_(asks),
          bulkRows_(RowsCanBeBulk(evaluation)) {}

    // Evaluates the flat indices [begin, end) of the result.
    void Walk(const std::array<const double*, 3>& base, std::size_t begin, std::size_t end) {
        const std::size_t rowLength = layout_.shape.back();
        const std::size_t outerAxes = layout_.shape.size() - 1;
        std::vector<std::size_t> outer(outerAxes);
        std::size_t row = begin / rowLength;
        for (std::size_t axis = outerAxes; axis-- > 0;) {
            outer[axis] = row % layout_.shape[axis];
            row /= layout_.shape[axis];
        }
        std::size_t column = begin % rowLength;
        for (std::size_t flat = begin; flat < end;) {
            Run run{};
            for (int i = 0; i < 3; ++i) {
                const auto& strides = layout_.strides[i];
                std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(column) * strides.back();
                for (std::size_t axis = 0; axis < outerAxes; ++axis)
                    offset += static_cast<std::ptrdiff_t>(outer[axis]) * strides[axis];
                run.start[i] = base[i] + offset;
                run.step[i] = strides.back();
            }
            run.length = std::min(rowLength - column, end - flat);
            if (!EvaluateRun(run, flat)) return;
            flat += run.length;
            column = 0;
            for (std::size_t axis = outerAxes; axis-- > 0;) {
                if (++outer[axis] < layout_.shape[axis]) break;
                outer[axis] = 0;
            }
        }
    }

  private:
    // False once a fault or a stop ends this thread's work.
    bool EvaluateRun(const Run& run, std::size_t flat) {
        for (std::size_t done = 0; done < run.length; done += kBlock) {
            if (stop_.Raised() || firstFault_.Before(flat + done)) return false;
            Run block = run;
            for (int i = 0; i < 3; ++i)
                block.start[i] += static_cast<std::ptrdiff_t>(done) * run.step[i];
            block.length = std::min(kBlock, run.length - done);
            if (!EvaluateBlock(block, flat + done)) return false;
            if (asks_) stop_.AskWhenDue();
        }
        return true;
    }

    bool EvaluateBlock(const Run& block, std::size_t flat) {
        const int varying = VaryingCoordinate(block);
        if (bulkRows_ && varying != kSeveral) {
            try {
                ExactLine(block, varying, flat);
                return true;
            } catch (const Platform::Fault&) {
                // Evaluated again point by point below, which meets the same
                // first fault and knows its index.
            }
        }
        return EvaluatePointByPoint(block, flat);
    }

    static constexpr int kSeveral = -1;

    // The one coordinate that changes along the block (0 when none does), or kSeveral.
    static int VaryingCoordinate(const Run& block) {
        int varying = 0;
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            if (block.step[i] != 0) {
                varying = i;
                ++count;
            }
        }
        return count > 1 ? kSeveral : varying;
    }

    void ExactLine(const Run& block, int varying, std::size_t flat) {
        static constexpr std::array kAxes{NoiseBulk::Axis::X, NoiseBulk::Axis::Y,
                                          NoiseBulk::Axis::Z};
        const NoiseBulk::Line line{*block.start[0], *block.start[1], *block.start[2],
                                   kAxes[varying]};
        std::span<const double> t(block.start[varying], block.length);
        if (block.step[varying] != 1) {
            for (std::size_t k = 0; k < block.length; ++k)
                buffer_[k] =
                    block.start[varying][static_cast<std::ptrdiff_t>(k) * block.step[varying]];
            t = std::span<const double>(buffer_.data(), block.length);
        }
        if (evaluation_.quantity == Quantity::Gradient) {
            const std::span<NoiseUnit::Gradient> gradients(gradients_.data(), block.length);
            NoiseBulk::GradientRow(evaluation_.function, evaluation_.version, line, t, gradients);
            for (std::size_t k = 0; k < block.length; ++k) Store(flat + k, gradients[k]);
        } else {
            NoiseBulk::ExactRow(evaluation_.function, evaluation_.version, line, t,
                                std::span<double>(out_ + flat, block.length));
        }
    }

    void Store(std::size_t flat, const NoiseUnit::Gradient& gradient) {
        double* components = out_ + 3 * flat;
        components[0] = gradient.dx;
        components[1] = gradient.dy;
        components[2] = gradient.dz;
    }

    bool EvaluatePointByPoint(const Run& block, std::size_t flat) {
        std::size_t k = 0;
        try {
            for (; k < block.length; ++k) {
                const auto at = [&](int i) {
                    return block.start[i][static_cast<std::ptrdiff_t>(k) * block.step[i]];
                };
                if (evaluation_.quantity == Quantity::Gradient)
                    Store(flat + k, GradientAtPoint(evaluation_, at(0), at(1), at(2)));
                else
                    out_[flat + k] = EvaluatePoint(evaluation_, at(0), at(1), at(2));
            }
        } catch (const Platform::Fault& fault) {
            firstFault_.Offer(flat + k, fault.message());
            return false;
        }
        return true;
    }

    const Evaluation& evaluation_;
    const Layout& layout_;
    double* out_;
    FirstFault& firstFault_;
    StopSignal& stop_;
    const bool asks_;
    const bool bulkRows_;
    std::array<double, kBlock> buffer_{};
    std::array<NoiseUnit::Gradient, kBlock> gradients_{};
};

}  // namespace

double EvaluatePoint(const Evaluation& evaluation, double x, double y, double z) {
    switch (evaluation.function) {
        case NoiseBulk::Function::Perlin:
            return NoiseUnit::Perlin(x, y, z);
        case NoiseBulk::Function::pPerlin:
            return NoiseUnit::pPerlin(x, y, z);
        case NoiseBulk::Function::Noise:
            return NoiseUnit::noiseOf(evaluation.version, x, y, z);
        default:
            return NoiseUnit::opnoiseOf(evaluation.version, evaluation.octaves,
                                        evaluation.persistence, x, y, z);
    }
}

NoiseUnit::Gradient GradientAtPoint(const Evaluation& evaluation, double x, double y, double z) {
    switch (evaluation.function) {
        case NoiseBulk::Function::Perlin:
            return NoiseUnit::PerlinGradient(x, y, z);
        case NoiseBulk::Function::pPerlin:
            return NoiseUnit::pPerlinGradient(x, y, z);
        case NoiseBulk::Function::Noise:
            return NoiseUnit::noiseGradientOf(evaluation.version, x, y, z);
        default:
            return NoiseUnit::opnoiseGradientOf(evaluation.version, evaluation.octaves,
                                                evaluation.persistence, x, y, z);
    }
}

std::optional<EvaluationFault> EvaluateBroadcast(const Evaluation& evaluation,
                                                 std::span<const std::size_t> shape,
                                                 const std::array<StridedCoordinates, 3>& xyz,
                                                 double* out, unsigned threads,
                                                 const StopRequest& stopRequested) {
    std::size_t total = 1;
    for (const std::size_t length : shape) total *= length;
    if (total == 0) return std::nullopt;

    const Layout layout = Simplified(shape, xyz);
    const std::array base{xyz[0].data, xyz[1].data, xyz[2].data};
    FirstFault firstFault;
    StopSignal stop(stopRequested);
    const std::size_t workers =
        std::clamp<std::size_t>(total / kMinSamplesPerThread, 1, std::max(threads, 1u));

    std::vector<std::exception_ptr> errors(workers);
    const auto share = [&](std::size_t worker) {
        try {
            RangeWalker walker(evaluation, layout, out, firstFault, stop, worker == 0);
            walker.Walk(base, total * worker / workers, total * (worker + 1) / workers);
        } catch (...) {
            errors[worker] = std::current_exception();
        }
    };
    RunningHelpers running(workers - 1);
    {
        std::vector<std::jthread> helpers;
        try {
            for (std::size_t worker = 1; worker < workers; ++worker) {
                helpers.emplace_back([&, worker] {
                    share(worker);
                    running.Done();
                });
            }
        } catch (...) {
            // No thread to be had: those started stop at their next block.
            stop.Raise();
            throw;
        }
        share(0);
        while (!running.WaitFor(kStopRequestInterval)) stop.Ask();
    }
    if (stop.Raised()) throw EvaluationStopped{};
    for (const auto& error : errors)
        if (error) std::rethrow_exception(error);
    return firstFault.Take();
}

}  // namespace NoisePython
