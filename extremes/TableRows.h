#pragma once

// The rows of the table of certified extremes, and its text: tab-separated,
// a header line, numbers as C99 hexadecimal floats, and a last column that
// says whether the row's job was verified (the build compiles in only rows
// marked "verified").

#include <string>
#include <vector>

#include "SearchJob.h"

namespace Extremes {

struct TableRow {
    std::string function;  // Perlin, pPerlin, noise2002, noise1985
    std::string extreme;   // max or min
    std::string domain;
    double lower, upper;
    double x, y, z;
    double value;  // the library's own value at (x, y, z)
    bool verified;
};

TableRow RowOf(const JobSpec& spec, const JobResult& result);

// What a raw extreme means for noise(): the enclosure mapped by (raw + 1) / 2
// with outward rounding and clamped to [0, 1] as noise() clamps, at the same
// witness, with noise()'s own value there.
TableRow NoiseRowOf(const JobSpec& spec, const JobResult& result);

std::string TableText(const std::vector<TableRow>& rows);

// The table after a run: the rows already there, each replaced by a fresh row
// of the same function, extreme and domain, then the other fresh rows. A fresh
// row that is not verified is left out and the row it would replace is kept.
std::vector<TableRow> MergedTable(const std::vector<TableRow>& existing,
                                  const std::vector<TableRow>& fresh);

// Parses the text TableText writes; empty on any malformed line.
std::vector<TableRow> ParseTable(const std::string& text);

// How many doubles lie strictly between `value` and the nearest end of
// [lower, upper], plus one; 0 inside.
long long UlpsOutside(double value, double lower, double upper);

}  // namespace Extremes
