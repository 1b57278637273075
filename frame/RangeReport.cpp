#include "RangeReport.h"

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "NoiseBulk.h"
#include "NoiseUnit.h"
#include "NumberFormat.h"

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
    NoiseBulk::Function function;
};

constexpr std::array<ScanRow, kScanCount> kRows = {{
    {"Perlin(x, y, z)  =  ", {1.0, -1.0}, NoiseBulk::Function::Perlin},
    {"pPerlin(x, y, z)  =  ", {1.0, -1.0}, NoiseBulk::Function::pPerlin},
    {"noise(x, y, z)  =  ", {1.0, 0.0}, NoiseBulk::Function::Noise},
    {"opnoise(5, 0.5, x, y, z)  =  ", {1.0, 0.0}, NoiseBulk::Function::OctaveNoise},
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

// One scan over a stretch point by point, the three points of each parameter
// value in turn: the order in which a single pass meets the faults.
void ScanStretchPointByPoint(const std::vector<double>& parameters, std::size_t begin,
                             std::size_t end, double x, double y, double z, int scan,
                             StretchResult& result) {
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

// Each scan takes the lowest and highest value of its three lines from the
// bulk evaluator, which evaluates exactly only the samples that could replace
// them. The report shows values only, so the order of the lines does not
// matter to it; the order of the faults does, so a scan that faults is run
// again point by point to raise the fault a single pass would meet first.
void ScanStretch(const std::vector<double>& parameters, std::size_t begin, std::size_t end,
                 double x, double y, double z, StretchResult& result) {
    const std::span<const double> t(parameters.data() + begin, end - begin);
    const std::int32_t version = NoiseUnit::NoiseVersion;
    for (int scan = 0; scan < kScanCount; ++scan) {
        const Range initial = kRows[scan].initial;
        NoiseBulk::RowExtremes extremes{initial.low, 0, initial.high, 0};
        try {
            for (const NoiseBulk::Axis axis :
                 {NoiseBulk::Axis::X, NoiseBulk::Axis::Y, NoiseBulk::Axis::Z}) {
                extremes = NoiseBulk::ExtremesOfRow(kRows[scan].function, version, {x, y, z, axis},
                                                    t, extremes);
            }
        } catch (...) {
            const std::exception_ptr fault = std::current_exception();
            ScanStretchPointByPoint(parameters, begin, end, x, y, z, scan, result);
            if (!result.fault) {
                // Not met again (not an evaluation's fault): pass it on as met.
                result.fault = fault;
                result.faultScan = scan;
                result.faultIndex = begin;
            }
            return;
        }
        result.ranges.rows[scan] = {extremes.low, extremes.high};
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

}  // namespace

Ranges ScanRanges(double x, double y, double z) {
    // The 1985 tables filled and the normalization window repaired on this
    // thread, so that the scans only read shared state.
    NoiseBulk::Prepare();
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
