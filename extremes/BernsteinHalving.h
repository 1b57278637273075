#pragma once

// Halving a box of Bernstein coefficients along one axis (de Casteljau at the
// midpoint), for a fixed degree and axis so that the compiler unrolls the
// steps and vectorizes the runs. Run it under upward rounding: averages of
// upper bounds, rounded up, bound the exact averages, and halving is exact.

namespace Extremes {

// Coefficients x slowest, z fastest, (N + 1)^3 of them. The lines along the
// axis come in runs of neighbours that lie next to each other in memory, so
// each step works on whole runs. The steps run in place in `high`: after step
// r the entry N - r of a line is final there, and the first entry is the low
// half's entry r. The three arrays must be distinct.
// Always inlined, so that it is compiled for the instruction set of the
// function that calls it.
template <int N, int Axis>
[[gnu::always_inline]] inline void HalveBox(const double* box, double* low, double* high) {
    constexpr int n1 = N + 1;
    constexpr int run = Axis == 0 ? n1 * n1 : Axis == 1 ? n1 : 1;
    constexpr int groups = n1 * n1 * n1 / (n1 * run);
    for (int g = 0; g < groups; ++g) {
        const double* in = box + g * n1 * run;
        double* w = high + g * n1 * run;
        double* lo = low + g * n1 * run;
        for (int k = 0; k < n1 * run; ++k) w[k] = in[k];
        for (int k = 0; k < run; ++k) lo[k] = w[k];
        for (int round = 1; round <= N; ++round) {
            for (int i = 0; i + round <= N; ++i)
                for (int k = 0; k < run; ++k)
                    w[i * run + k] = (w[i * run + k] + w[(i + 1) * run + k]) * 0.5;
            for (int k = 0; k < run; ++k) lo[round * run + k] = w[k];
        }
    }
}

template <int N>
void HalveBox(int axis, const double* box, double* low, double* high) {
    if (axis == 0)
        HalveBox<N, 0>(box, low, high);
    else if (axis == 1)
        HalveBox<N, 1>(box, low, high);
    else
        HalveBox<N, 2>(box, low, high);
}

}  // namespace Extremes
