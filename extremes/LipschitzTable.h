#pragma once

// The table of certified Lipschitz constants, noise/lipschitz.tsv: per row the
// function, its domain, the enclosure [lower, upper] of the largest gradient
// norm the library computes there, a witness point and the library's gradient
// norm at it (rounded to nearest), and whether the row's job was verified. Its
// text, parsing and the merge into a table file follow those of the extremes
// table: a fresh row replaces the row of the same function and domain, an
// unverified one is left out.

#include <string>
#include <vector>

namespace Extremes {

struct LipschitzRow {
    std::string function;  // Perlin, pPerlin, noise2002, noise1985, opnoise2002, opnoise1985
    std::string domain;
    double lower, upper;
    double x, y, z;
    double norm;
    bool verified;
};

std::string LipschitzTableText(const std::vector<LipschitzRow>& rows);
std::vector<LipschitzRow> MergedLipschitzTable(const std::vector<LipschitzRow>& existing,
                                               const std::vector<LipschitzRow>& fresh);
// Empty on any malformed line or another header.
std::vector<LipschitzRow> ParseLipschitzTable(const std::string& text);

// Reads, merges and atomically replaces the table under its lock, as
// MergeIntoTableFile does for the extremes table.
void MergeIntoLipschitzFile(const std::string& path, const std::vector<LipschitzRow>& rows);

}  // namespace Extremes
