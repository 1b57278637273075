#pragma once

// The rows of noise/distribution.tsv: for each function a statistic with an
// interval that holds it, and how the interval was found.

#include <string>
#include <vector>

#include "Replicates.h"

namespace Distribution {

struct TableRow {
    std::string function;   // Perlin, pPerlin, noise2002, noise1985, opnoise2002, opnoise1985
    std::string statistic;  // mean, variance, q0.001, q0.01, q0.5, q0.99, q0.999
    double lower;
    double upper;
    std::string method;  // "exact", or "sampled N"
};

// The quantiles the table gives, as statistic names and probabilities.
struct QuantileLevel {
    const char* statistic;
    double p;
};
inline constexpr QuantileLevel kQuantileLevels[] = {
    {"q0.001", 0.001}, {"q0.01", 0.01}, {"q0.5", 0.5}, {"q0.99", 0.99}, {"q0.999", 0.999}};

// The confidence of every sampled interval.
inline constexpr double kConfidence = 0.999;

// The sampled rows of one function: mean, variance and the quantiles.
std::vector<TableRow> SampledRows(const std::string& function, const Replicates& samples);

// Tab-separated with a header line; numbers as C99 hexadecimal floats.
std::string TableText(const std::vector<TableRow>& rows);

// The shares of a normalized function's samples in the 256 bins of [0, 1]
// that the study window draws (k / 256 to (k + 1) / 256, the last holding 1
// too), from samples counted in finer bins of [0, 1] that nest in them.
std::vector<double> WholeSpaceShares(const Replicates& samples);

// Tab-separated: a header line "function<TAB>shares", then per function its
// name and 256 shares as C99 hexadecimal floats.
struct HistogramRow {
    std::string function;
    std::vector<double> shares;
};
std::string HistogramText(const std::vector<HistogramRow>& rows);

// The rows of such a text; std::runtime_error for a text of another shape.
std::vector<TableRow> ParseTable(const std::string& text);

}  // namespace Distribution
