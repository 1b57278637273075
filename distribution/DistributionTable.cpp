/*
 * Turns replicate counts into table rows and histogram shares, and converts the table to and from
 * text. SampledRows derives its intervals from the samples at one shared confidence, and TableText
 * writes rows in the form that ParseTable reads back. Numbers travel as hexadecimal floats, so a
 * finite bound survives the round trip bit for bit. Histograms are only written here, by
 * HistogramText from shares such as WholeSpaceShares returns.
 */
#include "DistributionTable.h"

#include <algorithm>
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
    // ParseTable compares its first line with this header literally, so the two strings must
    // change together.
    std::string text = "function\tstatistic\tlower\tupper\tmethod\n";
    for (const TableRow& row : rows) {
        char numbers[128];
        std::snprintf(numbers, sizeof numbers, "%a\t%a", row.lower, row.upper);
        text += row.function + "\t" + row.statistic + "\t" + numbers + "\t" + row.method + "\n";
    }
    return text;
}

std::vector<double> WholeSpaceShares(const Replicates& samples) {
    constexpr int kBins = 256;
    const std::vector<std::uint64_t> pooled = samples.Pooled();
    std::vector<long double> counts(kBins, 0);
    long double total = 0;
    // Slots 0 and count + 1 hold the samples outside the bins; skipping them leaves them out of
    // the total as well, so the shares are relative to the counted samples.
    for (std::size_t slot = 1; slot <= samples.bins.count; ++slot) {
        const double low = samples.bins.Edge(slot - 1);
        // A fine bin goes where its lower edge falls: 0.5 gives 128. One that starts at 1 would
        // give 256, and the minimum puts it in bin 255.
        const int bin = std::min(kBins - 1, static_cast<int>(low * kBins));
        counts[bin] += pooled[slot];
        total += pooled[slot];
    }
    std::vector<double> shares;
    for (const long double c : counts) shares.push_back(static_cast<double>(c / total));
    return shares;
}

std::string HistogramText(const std::vector<HistogramRow>& rows) {
    std::string text = "function\tshares\n";
    for (const HistogramRow& row : rows) {
        text += row.function;
        for (const double share : row.shares) {
            char number[64];
            std::snprintf(number, sizeof number, "\t%a", share);
            text += number;
        }
        text += "\n";
    }
    return text;
}

std::vector<TableRow> ParseTable(const std::string& text) {
    // A file cut off inside its last method field would still have five fields, so only the
    // missing newline reveals it.
    if (!text.empty() && text.back() != '\n')
        throw std::runtime_error("not a distribution table: its last line is cut short");
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "function\tstatistic\tlower\tupper\tmethod")
        throw std::runtime_error("not a distribution table: unexpected header");
    const auto number = [](const std::string& field, const std::string& line) {
        char* end = nullptr;
        const double value = std::strtod(field.c_str(), &end);
        // On an empty field strtod stops at the terminator as if all had been read, hence the
        // separate test.
        if (field.empty() || *end != '\0')
            throw std::runtime_error("not a distribution table: not a number in: " + line);
        return value;
    };
    std::vector<TableRow> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        TableRow row;
        std::string lower, upper;
        // The last read has no tab delimiter and takes the rest of the line. It fails when nothing
        // is left, so an empty method is rejected, and so is a blank line.
        if (!std::getline(fields, row.function, '\t') ||
            !std::getline(fields, row.statistic, '\t') || !std::getline(fields, lower, '\t') ||
            !std::getline(fields, upper, '\t') || !std::getline(fields, row.method))
            throw std::runtime_error("not a distribution table: a row needs 5 fields: " + line);
        row.lower = number(lower, line);
        row.upper = number(upper, line);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace Distribution
