// Evaluates one improved-noise value whose exact result is known: at x = 0.25 on
// the edge from lattice point 0 to 1 it is 75/512.
#include <cstdio>

#include "NoiseUnit.h"

int main() {
    const double expected = 75.0 / 512.0;
    const double value = NoiseUnit::Perlin(0.25, 0, 0);
    if (value != expected) {
        std::fprintf(stderr, "Perlin(0.25, 0, 0) = %.17g, expected %.17g\n", value, expected);
        return 1;
    }
    std::printf("Perlin(0.25, 0, 0) = %.17g\n", value);
    return 0;
}
