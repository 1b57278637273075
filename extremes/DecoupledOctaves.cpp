#include "DecoupledOctaves.h"

#include <cmath>

#include "OctantNames.h"

namespace Extremes {

std::vector<Octant> ReachableOctants(int octave, double lowest) {
    // Exact: a power of two times a small integer.
    if (!(std::ldexp(lowest, octave - 1) + 4096 < 0)) return {kClassicOctant};
    return AllOctants();
}

double DecoupledOctaveBound(const std::vector<double>& octaveBounds) {
    double weighted = 0, amplitudes = 0, amplitude = 1, frequency = 1;
    for (const double bound : octaveBounds) {
        weighted += amplitude * frequency * bound;
        amplitudes += amplitude;  // exact: powers of two
        amplitude *= kWindowPersistence;
        frequency *= 2;
    }
    return weighted / amplitudes * (1 + 0x1p-50);
}

}  // namespace Extremes
