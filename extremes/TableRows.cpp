// Table rows from job results, and the table's text.

#include "TableRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "CellBernstein.h"
#include "NoiseUnit.h"
#include "TableLines.h"

namespace Extremes {

namespace {

// Doubles in the order of their values as integers, for counting ulps.
std::int64_t OrderedBits(double value) {
    std::int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // A negative double read as an integer is the minimum plus its magnitude bits, so the
    // subtraction leaves minus the magnitude. -0.0 becomes min - min = 0, the same as +0.0, and
    // the count runs on evenly across zero.
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}

}  // namespace

// The braces fill TableRow by position, so their order must follow the order of its fields.
TableRow RowOf(const JobSpec& spec, const JobResult& result) {
    return {spec.Function(), spec.minimum ? "min" : "max",
            spec.Domain(),   result.lower,
            result.upper,    result.point[0],
            result.point[1], result.point[2],
            result.value,    result.verified};
}

TableRow NoiseRowOf(const JobSpec& spec, const JobResult& result) {
    const bool improved = spec.generator == Generator::Improved2002;
    TableRow row = RowOf(spec, result);
    row.function = improved ? "noise2002" : "noise1985";
    // noise() folds every coordinate onto its absolute value under the 2002
    // version, so the non-negative octant is the whole space for it.
    if (improved) row.domain = "all x,y,z";
    {
        // Upward rounding is confined to this block, so the library value below is computed
        // outside it.
        const UpwardRounding upward;
        // (raw + 1) / 2 is increasing; the lower end goes through the negated
        // expression so that rounding upward moves it down.
        row.lower = -((-result.lower - 1.0) * 0.5);
        // Raw bounds [-0.5, 0.5] give -((0.5 - 1) * 0.5) = 0.25 and (0.5 + 1) * 0.5 = 0.75.
        row.upper = (result.upper + 1.0) * 0.5;
    }
    // A raw bound beyond 1 in magnitude maps outside the unit interval: 1.5 gives 1.25, which
    // becomes 1.
    row.lower = std::clamp(row.lower, 0.0, 1.0);
    row.upper = std::clamp(row.upper, 0.0, 1.0);
    row.value = NoiseUnit::noiseOf(improved ? 2002 : 1985, row.x, row.y, row.z);
    return row;
}

std::string TableText(const std::vector<TableRow>& rows) {
    std::string text = "function\textreme\tdomain\tlower\tupper\tx\ty\tz\tvalue\tstatus\n";
    for (const TableRow& r : rows) {
        text += r.function + "\t" + r.extreme + "\t" + r.domain;
        text += TableLines::NumberFields({r.lower, r.upper, r.x, r.y, r.z, r.value});
        text += r.verified ? "\tverified\n" : "\tunverified\n";
    }
    return text;
}

std::vector<TableRow> MergedTable(const std::vector<TableRow>& existing,
                                  const std::vector<TableRow>& fresh) {
    return TableLines::Merged(existing, fresh, [](const TableRow& a, const TableRow& b) {
        return a.function == b.function && a.extreme == b.extreme && a.domain == b.domain;
    });
}

std::vector<TableRow> ParseTable(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::vector<TableRow> rows;
    if (!std::getline(in, line)) return {};
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = TableLines::Fields(line);
        if (fields.size() != 10) return {};
        TableRow row{fields[0], fields[1], fields[2], 0, 0, 0, 0, 0, 0, fields[9] == "verified"};
        if (!TableLines::ReadNumbers(fields, 3,
                                     {&row.lower, &row.upper, &row.x, &row.y, &row.z, &row.value}))
            return {};
        rows.push_back(row);
    }
    return rows;
}

long long UlpsOutside(double value, double lower, double upper) {
    if (value >= lower && value <= upper) return 0;
    // Outside the interval the nearer end is the one that was crossed; the double just above upper
    // gives 1.
    const double bound = value < lower ? lower : upper;
    return std::llabs(OrderedBits(value) - OrderedBits(bound));
}

}  // namespace Extremes
