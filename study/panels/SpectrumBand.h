#pragma once

// The band of frequencies that holds nearly all of a spectrum's power: the
// smallest square |kx|, |ky| <= k about zero whose power is at least the share
// asked for of the total. The noise's power lies at low frequencies, well
// inside the sampling limit, so the spectra open zoomed to this band.

#include "PowerSpectrum.h"

namespace Study {

// The share of the power the spectra open zoomed to.
inline constexpr double kShownPowerShare = 0.999;

// The half-width k, in frequency steps, of the smallest such square; at most
// columns / 2.
int PowerBandIndex(const Spectrum::PowerSpectrum& spectrum, double share);

}  // namespace Study
