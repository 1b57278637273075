#include "RangeReport.h"

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "NoiseUnit.h"
#include "NumberText.h"

namespace RangeReport {

namespace {

constexpr int kScanCount = 4;
constexpr double kScanEnd = 255.0;
constexpr double kScanStep = 0.01;  // the double nearest one hundredth

constexpr std::string_view kHeader =
    "//////////   現在の設定で各ノイズ関数が返す値の範囲   //////////";
constexpr std::string_view kSeparator = "  ～  ";
constexpr std::string_view kLineBreak = "\n\r";  // line feed, then carriage return

struct ScanRow {
    std::string_view label;
    Range initial;
};

constexpr std::array<ScanRow, kScanCount> kRows = {{
    {"Perlin(x, y, z)  =  ", {1.0, -1.0}},
    {"pPerlin(x, y, z)  =  ", {1.0, -1.0}},
    {"noise(x, y, z)  =  ", {1.0, 0.0}},
    {"opnoise(5, 0.5, x, y, z)  =  ", {1.0, 0.0}},
}};

double Evaluate(int scan, double x, double y, double z) {
    switch (scan) {
        case 0:
            return NoiseUnit::Perlin(x, y, z);
        case 1:
            return NoiseUnit::pPerlin(x, y, z);
        case 2:
            return NoiseUnit::noise(x, y, z);
        default:
            return NoiseUnit::opnoise(NoiseUnit::kStandardOctaves, NoiseUnit::kStandardPersistence,
                                      x, y, z);
    }
}

// The scan parameter is accumulated by repeated addition, each sum rounded to
// double, so its last value lies just below 255; it is formed once, in order.
std::vector<double> ScanParameters() {
    std::vector<double> values;
    for (double t = 0.0; t <= kScanEnd; t += kScanStep) values.push_back(t);
    return values;
}

// The outcome of the scans over one stretch of the parameter values: the
// ranges met there, or the first fault with the place it happened.
struct StretchResult {
    Ranges ranges{};
    std::exception_ptr fault;
    int faultScan = kScanCount;
    std::size_t faultIndex = 0;
};

void ScanStretch(const std::vector<double>& parameters, std::size_t begin, std::size_t end,
                 double x, double y, double z, StretchResult& result) {
    for (int scan = 0; scan < kScanCount; ++scan) {
        Range range = kRows[scan].initial;
        for (std::size_t index = begin; index < end; ++index) {
            const double t = parameters[index];
            try {
                for (const double v :
                     {Evaluate(scan, t, y, z), Evaluate(scan, x, t, z), Evaluate(scan, x, y, t)}) {
                    if (v < range.low) range.low = v;
                    if (v > range.high) range.high = v;
                }
            } catch (...) {
                result.fault = std::current_exception();
                result.faultScan = scan;
                result.faultIndex = index;
                return;
            }
        }
        result.ranges.rows[scan] = range;
    }
}

// Merges a later stretch into an earlier one as a single pass would have: an
// equal value never replaces the one met first.
Range Merge(const Range& earlier, const Range& later) {
    Range merged = earlier;
    if (later.low < merged.low) merged.low = later.low;
    if (later.high > merged.high) merged.high = later.high;
    return merged;
}

// Fills the 1985 tables and repairs the normalization window on this thread,
// so that the scans only read shared state.
void PrepareSharedState() {
    NoiseUnit::pPerlin(0.0, 0.0, 0.0);
    NoiseUnit::noise(0.0, 0.0, 0.0);
}

}  // namespace

Ranges ScanRanges(double x, double y, double z) {
    PrepareSharedState();
    const std::vector<double> parameters = ScanParameters();
    const std::size_t middle = parameters.size() / 2;

    StretchResult first;
    StretchResult second;
    {
        std::jthread worker;
        try {
            worker = std::jthread(ScanStretch, std::cref(parameters), middle, parameters.size(), x,
                                  y, z, std::ref(second));
        } catch (const std::system_error&) {
            // No second thread to be had: this one scans both stretches.
        }
        ScanStretch(parameters, 0, middle, x, y, z, first);
        if (!worker.joinable()) ScanStretch(parameters, middle, parameters.size(), x, y, z, second);
    }

    // The fault a single pass would meet first: scans run one after another,
    // and within a scan the first stretch comes first.
    if (first.fault || second.fault) {
        const bool firstComesFirst = first.fault && first.faultScan <= second.faultScan;
        std::rethrow_exception(firstComesFirst ? first.fault : second.fault);
    }

    Ranges ranges;
    for (int scan = 0; scan < kScanCount; ++scan)
        ranges.rows[scan] = Merge(first.ranges.rows[scan], second.ranges.rows[scan]);
    return ranges;
}

std::string FormatReport(const Ranges& ranges, std::string_view decimalSeparator) {
    std::string report(kHeader);
    for (int i = 0; i < 3; ++i) report += kLineBreak;
    for (int scan = 0; scan < kScanCount; ++scan) {
        report += kRows[scan].label;
        report += Platform::FormatGeneral(ranges.rows[scan].low, decimalSeparator);
        report += kSeparator;
        report += Platform::FormatGeneral(ranges.rows[scan].high, decimalSeparator);
        report += kLineBreak;
        report += kLineBreak;
    }
    return report;
}

}  // namespace RangeReport
