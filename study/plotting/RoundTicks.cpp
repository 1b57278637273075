#include "RoundTicks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "FieldNumbers.h"

namespace Study {

namespace {

// A tick's value is an integer count of steps; past this many the doubles
// near the range are too far apart to tell the ticks apart.
constexpr double kMostSteps = 1e15;

struct Step {
    int factor;    // 1, 2 or 5
    int exponent;  // step = factor × 10^exponent
    double Size() const { return factor * std::pow(10.0, exponent); }
};

Step Next(Step step) {
    if (step.factor == 1) return {2, step.exponent};
    if (step.factor == 2) return {5, step.exponent};
    return {1, step.exponent + 1};
}

// The smallest step of the 1-2-5 series not below `size`.
Step StepAtLeast(double size) {
    Step step{1, static_cast<int>(std::floor(std::log10(size))) - 1};
    while (step.Size() < size) step = Next(step);
    return step;
}

// digits × 10^exponent written out in decimal: plain where the main window's
// general format is plain (1e-4 <= |v| < 1e15), else as "1.5E20".
std::string Decimal(std::int64_t count, int exponent) {
    const bool negative = count < 0;
    std::string digits = std::to_string(negative ? -count : count);
    if (digits == "0") return "0";
    // Trailing zeros belong to the exponent.
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back(), ++exponent;
    const int magnitude = static_cast<int>(digits.size()) - 1 + exponent;
    std::string text;
    if (magnitude < -4 || magnitude >= 15) {
        text = digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += "E" + std::to_string(magnitude);
    } else if (exponent >= 0) {
        text = digits + std::string(static_cast<std::size_t>(exponent), '0');
    } else {
        const int point = static_cast<int>(digits.size()) + exponent;
        text = point > 0 ? digits.substr(0, static_cast<std::size_t>(point)) + "." +
                               digits.substr(static_cast<std::size_t>(point))
                         : "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    }
    return negative ? "-" + text : text;
}

std::vector<Tick> TicksAt(double low, double high, Step step) {
    std::vector<Tick> ticks;
    const double size = step.Size();
    if (!(size > 0) || !std::isfinite(size)) return ticks;
    const auto first = static_cast<std::int64_t>(std::ceil(low / size));
    const auto last = static_cast<std::int64_t>(std::floor(high / size));
    const QString separator = QString::fromStdString(Frame::LocaleDecimalSeparator());
    for (std::int64_t n = first; n <= last; ++n) {
        const std::string text = Decimal(n * step.factor, step.exponent);
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        // The count rounds at the ends; keep the ticks inside the range.
        if (value < low || value > high) continue;
        ticks.push_back({value, QString::fromStdString(text).replace(QLatin1Char('.'), separator)});
    }
    return ticks;
}

bool Usable(double low, double high) {
    return std::isfinite(low) && std::isfinite(high) && high > low && std::isfinite(high - low);
}

}  // namespace

std::vector<Tick> RoundTicks(double low, double high, int maxCount) {
    if (!Usable(low, high) || maxCount < 1) return {};
    const double largest = std::max(std::fabs(low), std::fabs(high));
    Step step = StepAtLeast(std::max((high - low) / maxCount, largest / kMostSteps));
    // The count's rounding can let one tick too many in.
    std::vector<Tick> ticks = TicksAt(low, high, step);
    while (static_cast<int>(ticks.size()) > maxCount) {
        step = Next(step);
        ticks = TicksAt(low, high, step);
    }
    return ticks;
}

double RoundCeiling(double value) {
    if (!(value > 0) || !std::isfinite(value)) return value;
    const Step step = StepAtLeast(value);
    const std::string text = Decimal(step.factor, step.exponent);
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded < value ? value : rounded;
}

std::vector<Tick> FittingTicks(double low, double high, double length,
                               const std::function<double(const QString&)>& extent, double gap) {
    if (!Usable(low, high) || length <= 0) return {};
    for (int count = std::max(1, static_cast<int>(length / 12)); count >= 1;) {
        std::vector<Tick> ticks = RoundTicks(low, high, count);
        if (ticks.size() <= 1) return ticks;
        const double spacing = length * (ticks[1].value - ticks[0].value) / (high - low);
        double widest = 0;
        for (const Tick& tick : ticks) widest = std::max(widest, extent(tick.text));
        if (spacing >= widest + gap) return ticks;
        count = std::min(count - 1, static_cast<int>(ticks.size()) - 1);
    }
    return {};
}

}  // namespace Study
