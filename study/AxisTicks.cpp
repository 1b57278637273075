/*
 * Picks axis ticks at round steps or whole decades, and writes their labels.
 */
#include "AxisTicks.h"

#include <cmath>

namespace Study {

std::vector<double> RoundTicks(double low, double high, int most) {
    std::vector<double> ticks;
    if (!(high > low) || most < 1) return ticks;
    const double rough = (high - low) / most;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    // For 0 to 10 with most 4, rough is 2.5 and power 1, so factor 5 wins: ticks 0, 5, 10.
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    // Whole multiples keep rounding from piling up; the slack saves a tick that rounds just above
    // a positive high.
    for (double k = std::ceil(low / step); k * step <= high * (1 + 1e-12); k += 1)
        ticks.push_back(k * step == 0 ? 0.0 : k * step);
    return ticks;
}

std::vector<double> DecadeTicks(double low, double high) {
    std::vector<double> ticks;
    if (!(low > 0) || !(high >= low)) return ticks;
    for (int e = int(std::ceil(std::log10(low))); e <= int(std::floor(std::log10(high))); ++e)
        ticks.push_back(std::pow(10.0, e));
    return ticks;
}

QString TickLabel(double value) {
    if (value != 0 && (std::fabs(value) < 1e-3 || std::fabs(value) >= 1e4))
        return QString::number(value, 'g', 3);
    return QString::number(value, 'g', 6);
}

}  // namespace Study
