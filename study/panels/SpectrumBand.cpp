/*
 * Sums the power in square rings about zero frequency, then adds the rings outwards until the
 * share is reached.
 */
#include "SpectrumBand.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Study {

int PowerBandIndex(const Spectrum::PowerSpectrum& spectrum, double share) {
    const int half = std::min(spectrum.columns, spectrum.rows) / 2;
    // The power on each square ring max(|kx|, |ky|) = k.
    std::vector<double> ring(static_cast<std::size_t>(half) + 1, 0.0);
    double total = 0;
    for (int ky = -spectrum.rows / 2; ky < spectrum.rows / 2; ++ky)
        for (int kx = -spectrum.columns / 2; kx < spectrum.columns / 2; ++kx) {
            const double p = spectrum.At(ky, kx);
            // On an 8 by 4 spectrum half is 2, so kx = -4 is counted in ring 2, the outermost.
            ring[static_cast<std::size_t>(std::min(half, std::max(std::abs(kx), std::abs(ky))))] +=
                p;
            total += p;
        }
    double inside = 0;
    for (int k = 0; k <= half; ++k) {
        inside += ring[static_cast<std::size_t>(k)];
        // Rings 6, 3, 1 with share 0.8 need 8: the sum runs 6, 9, so k = 1.
        if (inside >= share * total) return k;
    }
    return half;
}

}  // namespace Study
