// Evaluates one improved-noise value and its gradient, whose exact results are
// known: at x = 0.25 on the edge from lattice point 0 to 1 the value is 75/512
// and the gradient (-7/128, 0, 203/256).
#include <cstdio>

#include "NoiseGradient.h"
#include "NoiseUnit.h"

int main() {
    const double expected = 75.0 / 512.0;
    const double value = NoiseUnit::Perlin(0.25, 0, 0);
    if (value != expected) {
        std::fprintf(stderr, "Perlin(0.25, 0, 0) = %.17g, expected %.17g\n", value, expected);
        return 1;
    }
    const NoiseUnit::Gradient slope = NoiseUnit::PerlinGradient(0.25, 0, 0);
    if (slope.dx != -7.0 / 128 || slope.dy != 0 || slope.dz != 203.0 / 256) {
        std::fprintf(stderr, "PerlinGradient(0.25, 0, 0) = (%.17g, %.17g, %.17g)\n", slope.dx,
                     slope.dy, slope.dz);
        return 1;
    }
    std::printf("Perlin(0.25, 0, 0) = %.17g\n", value);
    return 0;
}
