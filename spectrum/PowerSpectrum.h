#pragma once

// The 2-D power spectrum of a plane of samples and its radial average. The
// samples' mean is removed first, so the spectrum is that of the
// fluctuation; the power is normalized so that it sums over all frequencies
// to the mean square of the (windowed) fluctuation: with no window, to the
// samples' variance (Parseval's identity). The transform runs in single
// precision (the FFT library's build), which is ample for a picture on a log
// scale.

#include <atomic>
#include <optional>
#include <vector>

namespace Spectrum {

// None when the plane spans whole periods of the function, so that it
// repeats seamlessly; Hann otherwise, to keep the jump at the plane's edges
// from leaking power into every frequency.
enum class Window { None, Hann };

// rows × columns samples, row by row, `spacing` units apart on both axes.
struct SampleGrid {
    int rows = 0;
    int columns = 0;  // even
    double spacing = 1;
    std::vector<double> values;
};

struct PowerSpectrum {
    int rows = 0;
    int columns = 0;
    double spacing = 1;
    Window window = Window::None;
    // The power at kx = 0..columns/2 (the other half mirrors it) and ky in
    // the transform's order (0..rows/2, then the negative frequencies).
    std::vector<double> power;
    // The radial average: mean power over rings of one frequency step, the
    // ring's frequency in cycles per unit.
    std::vector<double> radialFrequency;
    std::vector<double> radialPower;

    int HalfColumns() const { return columns / 2 + 1; }
    // The power at signed indices, -rows/2 <= ky < rows/2, -columns/2 <= kx
    // < columns/2, by the symmetry of a real plane's transform.
    double At(int ky, int kx) const;
    // Cycles per unit of an index along each axis.
    double FrequencyX(int kx) const { return kx / (columns * spacing); }
    double FrequencyY(int ky) const { return ky / (rows * spacing); }
    // The sum over every frequency of the full plane.
    double Total() const;
};

// The spectrum on `threads` threads, or nothing when `cancel` is set (it is
// read between the stages).
std::optional<PowerSpectrum> ComputeSpectrum(const SampleGrid& grid, Window window, int threads,
                                             const std::atomic<bool>* cancel = nullptr);

}  // namespace Spectrum
