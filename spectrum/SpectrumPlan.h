#pragma once

// Where a view's spectrum is sampled. The noises repeat every 256 units, so a
// square of exactly one period repeats seamlessly and its transform needs no
// window; a view smaller than a period is sampled as it is, with the Hann
// window.

#include <atomic>
#include <functional>
#include <optional>
#include <span>

#include "PowerSpectrum.h"

namespace Spectrum {

inline constexpr double kPeriod = 256;

struct SpectrumPlan {
    double left = 0, bottom = 0;  // the first sample, in the plane's units
    double spacing = 1;
    int size = 0;  // samples along each axis
    Window window = Window::None;
};

// The plan for a view of `width` × `height` units from (left, bottom), with
// `size` samples per axis (even): one period from the view's corner when the
// view spans one on both axes, else the square on the view's longer side.
SpectrumPlan PlanFor(double left, double bottom, double width, double height, int size);

// The plan's samples, `fill(row, values)` writing row `row` (bottom first),
// on `threads` threads; nothing when `cancel` is set.
std::optional<SampleGrid> SampleRows(const SpectrumPlan& plan, int threads,
                                     const std::function<void(int, std::span<double>)>& fill,
                                     const std::atomic<bool>* cancel = nullptr);

}  // namespace Spectrum
