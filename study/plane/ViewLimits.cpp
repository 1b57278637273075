#include "ViewLimits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "FieldNumbers.h"
#include "StudyNumbers.h"

namespace Study {

namespace {

constexpr std::int32_t kVersions[] = {kImprovedVersion, kLatticeVersion};
// Digits of the limits a fault names: enough to type back at once.
constexpr int kLimitDigits = 2;

bool Evaluates(const PlaneSubject& subject, double horizontal, double vertical) {
    const Point point = PointInPlane(subject.plane, subject.point, horizontal, vertical);
    try {
        for (const std::int32_t version : kVersions) Evaluate(subject.function, version, point);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The domain is a box, and the coordinates of a view's samples run
// monotonically, so its corners decide.
bool InDomain(const PlaneView& view, const PlaneSubject& subject) {
    const double across[] = {view.Horizontal(0), view.Horizontal(view.width)};
    const double up[] = {view.Vertical(view.height - 1), view.Vertical(-1)};
    for (const double h : across)
        for (const double v : up)
            if (!std::isfinite(h) || !std::isfinite(v) || !Evaluates(subject, h, v)) return false;
    return true;
}

// The step reaches from each double of the span to a larger one, where the
// doubles lie farthest apart: at the end of greatest magnitude.
bool Resolved(double step, double from, double to) {
    const double largest = std::max(std::fabs(from), std::fabs(to));
    return std::nextafter(largest, std::numeric_limits<double>::infinity()) - largest <= step;
}

bool Apart(const PlaneView& view) {
    return view.step > 0 && std::isfinite(view.step) &&
           Resolved(view.step, view.Horizontal(0), view.Horizontal(view.width)) &&
           Resolved(view.step, view.Vertical(view.height - 1), view.Vertical(-1));
}

// Doubles in their order as integers, so that bisection ends at neighbours.
std::int64_t Order(double value) {
    const auto bits = std::bit_cast<std::int64_t>(value);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}

double FromOrder(std::int64_t order) {
    return std::bit_cast<double>(order < 0 ? std::numeric_limits<std::int64_t>::min() - order
                                           : order);
}

// The last value from `good` toward `bad` (excluded) at which `holds` is true,
// given that it holds at `good` and fails at `bad`, and changes once between.
template <typename Holds>
double LastHolding(double good, double bad, Holds holds) {
    std::int64_t in = Order(good), out = Order(bad);
    while (in + 1 != out && in - 1 != out) {
        // Halves first: the ends may lie too far apart for their difference.
        const std::int64_t middle = in / 2 + out / 2 + (in % 2 + out % 2) / 2;
        (holds(FromOrder(middle)) ? in : out) = middle;
    }
    return FromOrder(in);
}

// The shortest text of a round number on the safe side of a limit: no larger
// than `limit` with `down`, no smaller without. At each number of digits the
// nearest such number is the rounded limit or its neighbour one unit in the
// last digit away.
QString LimitText(double limit, bool down) {
    for (int digits = kLimitDigits; digits <= 17; ++digits) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, limit,
                                       std::chars_format::scientific, digits - 1)
                             .ptr;
        const std::string text(buffer, end);
        const std::size_t e = text.find('e');
        std::string mantissa = text.substr(0, e);
        mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
        const long long units = std::stoll(mantissa);
        const int exponent = std::stoi(text.substr(e + 1)) - (digits - 1);
        for (const long long nudge : {0LL, down ? -1LL : 1LL}) {
            double near = 0;
            try {
                near = Frame::FieldNumber(QStringLiteral("%1E%2").arg(units + nudge).arg(exponent));
            } catch (const std::exception&) {
                continue;
            }
            if (down ? near <= limit : near >= limit) return ShortestText(near);
        }
    }
    return ShortestText(limit);
}

// A centre coordinate the noise cannot take, or empty.
QString CentreFault(const PlaneSubject& subject, Axis axis, double value, const QString& name) {
    const double own = Coordinate(subject.point, axis);
    const PlaneAxes axes = AxesOf(subject.plane);
    const auto holds = [&](double c) {
        return axis == axes.horizontal
                   ? Evaluates(subject, c, Coordinate(subject.point, axes.vertical))
                   : Evaluates(subject, Coordinate(subject.point, axes.horizontal), c);
    };
    if (!std::isfinite(value))
        return QStringLiteral("%1: %2 is not a finite number.").arg(name, ShortestText(value));
    if (holds(value)) return QString();
    // The point's own coordinate is in the domain: the main window drew it.
    const double limit = LastHolding(own, value, holds);
    return value > own ? QStringLiteral("%1: %2 is too large: at most %3.")
                             .arg(name, ShortestText(value), LimitText(limit, true))
                       : QStringLiteral("%1: %2 is too small: at least %3.")
                             .arg(name, ShortestText(value), LimitText(limit, false));
}

}  // namespace

bool Sampleable(const PlaneView& view, const PlaneSubject& subject) {
    return Apart(view) && InDomain(view, subject);
}

QString BoundsFault(const PlaneView& shape, const PlaneSubject& subject, double horizontal,
                    double vertical, double width, const BoundsNames& names) {
    const PlaneAxes axes = AxesOf(subject.plane);
    for (const auto& [axis, value, name] : {std::tuple{axes.horizontal, horizontal, names.across},
                                            std::tuple{axes.vertical, vertical, names.up}})
        if (QString fault = CentreFault(subject, axis, value, name); !fault.isEmpty()) return fault;
    if (!(width > 0) || !std::isfinite(width))
        return QStringLiteral("%1: %2 is too small: it takes a number above 0.")
            .arg(names.width, ShortestText(width));
    const int samples = std::max(1, shape.width);
    const auto view = [&](double w) {
        PlaneView v = shape;
        v.step = w / samples;
        return v.CentredAt(horizontal, vertical);
    };
    if (!InDomain(view(width), subject)) {
        // Down to no width, the view shrinks to its centre, which is inside.
        const double most =
            LastHolding(0.0, width, [&](double w) { return w == 0 || InDomain(view(w), subject); });
        return QStringLiteral("%1: %2 is too large here: at most %3.")
            .arg(names.width, ShortestText(width), LimitText(most, true));
    }
    if (!Apart(view(width))) {
        // A step of 2^-40 of the centre's size (or of one) lies far above the
        // spacing of doubles there, 2^-52 of it.
        const double wide =
            std::ldexp(std::max({1.0, std::fabs(horizontal), std::fabs(vertical)}), -40) * samples;
        if (!(wide > width) || !Apart(view(wide)))
            return QStringLiteral("%1: %2 is too small here.")
                .arg(names.width, ShortestText(width));
        const double least = LastHolding(wide, width, [&](double w) { return Apart(view(w)); });
        return QStringLiteral("%1: %2 is too small here: at least %3.")
            .arg(names.width, ShortestText(width), LimitText(least, false));
    }
    return QString();
}

}  // namespace Study
