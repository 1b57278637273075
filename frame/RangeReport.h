#pragma once

// The noise range report: along the three lines through a point parallel to
// the axes, each coordinate in turn runs from 0 to 255 in steps of 0.01, and
// the lowest and highest value of each of four noise functions is recorded.

#include <string>
#include <string_view>

namespace RangeReport {

// One row of the report: the lowest and highest value met, each starting
// from the function's nominal range (low from its top, high from its bottom).
struct Range {
    double low;
    double high;
};

// The four ranges, in the order Perlin, pPerlin, noise, opnoise(5, 0.5, ...).
struct Ranges {
    Range rows[4];
};

// Runs the four scans. The 1985 tables are filled and the normalization
// window repaired first; the scans then read the noise unit's settings only,
// so they share the work between two threads and give exactly the result of
// one thread running them in order. Each scan decides on fast values and
// evaluates exactly only the samples that could be a new lowest or highest.
// A fault raises the one the single thread would have met first.
Ranges ScanRanges(double x, double y, double z);

// The report text: header, then one line per function, numbers in the
// general format. Lines end with a line feed followed by a carriage return.
std::string FormatReport(const Ranges& ranges, std::string_view decimalSeparator);

}  // namespace RangeReport
