#include "DistributionTable.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "SamplingError.h"

namespace Distribution {

std::vector<TableRow> SampledRows(const std::string& function, const Replicates& samples) {
    const std::string method = "sampled " + std::to_string(samples.Total());
    std::vector<TableRow> rows;
    const Interval mean = MeanInterval(samples, kConfidence);
    rows.push_back({function, "mean", mean.lower, mean.upper, method});
    const Interval variance = VarianceInterval(samples, kConfidence);
    rows.push_back({function, "variance", variance.lower, variance.upper, method});
    for (const QuantileLevel& level : kQuantileLevels) {
        const Interval q = QuantileInterval(samples, level.p, kConfidence);
        rows.push_back({function, level.statistic, q.lower, q.upper, method});
    }
    return rows;
}

std::string TableText(const std::vector<TableRow>& rows) {
    std::string text = "function\tstatistic\tlower\tupper\tmethod\n";
    for (const TableRow& row : rows) {
        char numbers[128];
        std::snprintf(numbers, sizeof numbers, "%a\t%a", row.lower, row.upper);
        text += row.function + "\t" + row.statistic + "\t" + numbers + "\t" + row.method + "\n";
    }
    return text;
}

std::vector<TableRow> ParseTable(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "function\tstatistic\tlower\tupper\tmethod")
        throw std::runtime_error("not a distribution table: unexpected header");
    std::vector<TableRow> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        TableRow row;
        std::string lower, upper;
        if (!std::getline(fields, row.function, '\t') ||
            !std::getline(fields, row.statistic, '\t') || !std::getline(fields, lower, '\t') ||
            !std::getline(fields, upper, '\t') || !std::getline(fields, row.method))
            throw std::runtime_error("not a distribution table: a row needs 5 fields: " + line);
        row.lower = std::strtod(lower.c_str(), nullptr);
        row.upper = std::strtod(upper.c_str(), nullptr);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace Distribution
