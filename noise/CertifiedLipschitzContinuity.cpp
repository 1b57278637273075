// Which certified rows bound a function's change, not only its slope.

#include <cmath>

#include "CertifiedDomain.h"
#include "CertifiedLipschitz.h"

namespace NoiseUnit {

bool ContinuousOnDomain(const CertifiedLipschitz& row) {
    const bool lattice = row.function == "pPerlin" || row.function == "noise1985" ||
                         row.function == "opnoise1985";
    if (!lattice) return true;  // 2002: continuous on every row's domain
    const auto domain = ParseCertifiedDomain(row.domain);
    if (!domain) return false;
    // The octave sum's finest octave runs at 16 times the coordinates.
    const int finest = row.function == "opnoise1985" ? 4 : 0;
    for (const double low : domain->low)
        if (!(std::ldexp(low, finest) >= -4096)) return false;
    return true;
}

}  // namespace NoiseUnit
