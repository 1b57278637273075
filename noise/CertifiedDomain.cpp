/*
 * Turns a domain's text into a box of one half-open interval per axis and tests whether a closed
 * box fits inside it. Parsing starts from infinite bounds and narrows only those the text names;
 * one malformed piece rejects the whole text.
 */
#include "CertifiedDomain.h"

#include <charconv>
#include <cmath>

namespace NoiseUnit {

namespace {

constexpr std::string_view kAllAxes = "x,y,z";

// The whole text must be one finite number: trailing characters, "inf" and "nan" fail. After a
// failure `number` may already be overwritten, so callers drop the box.
bool ReadNumber(std::string_view text, double& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(number);
}

// One bound after an axis name: ">=A" raises the low end, "<B" lowers the high one.
bool ReadBound(std::string_view bound, double& low, double& high) {
    if (bound.starts_with(">=")) return ReadNumber(bound.substr(2), low);
    // "<=5" fails here, since "=5" is left to read as the number.
    if (bound.starts_with("<")) return ReadNumber(bound.substr(1), high);
    return false;
}

}  // namespace

bool DomainBox::Holds(const std::array<double, 3>& from, const std::array<double, 3>& to) const {
    // Only `from` meets the low end and `to` the high end, so `from` must not exceed `to` on any
    // axis. The negated test makes a NaN coordinate fail.
    for (int axis = 0; axis < 3; ++axis)
        if (!(low[axis] <= from[axis] && to[axis] < high[axis])) return false;
    return true;
}

std::optional<DomainBox> ParseCertifiedDomain(std::string_view domain) {
    DomainBox box{{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}};
    if (domain == "all x,y,z") return box;
    if (const std::size_t axes = domain.find(kAllAxes); axes != std::string_view::npos) {
        // "[A<=]x,y,z[>=A|<B]": the same bounds on every axis.
        double low = -HUGE_VAL, high = HUGE_VAL;
        const std::string_view before = domain.substr(0, axes);
        const std::string_view after = domain.substr(axes + kAllAxes.size());
        if (!before.empty() &&
            !(before.ends_with("<=") && ReadNumber(before.substr(0, before.size() - 2), low)))
            return std::nullopt;
        // A bare "x,y,z" is refused, while "0<=x,y,z" passes with the high end left infinite.
        if (after.empty() ? before.empty() : !ReadBound(after, low, high)) return std::nullopt;
        box.low.fill(low);
        box.high.fill(high);
        return box;
    }
    // "x<A,y>=B,z>=C": each axis once, in order.
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t comma = domain.find(',');
        const std::string_view part = domain.substr(0, comma);
        if (part.empty() || part[0] != "xyz"[axis] ||
            !ReadBound(part.substr(1), box.low[axis], box.high[axis]))
            return std::nullopt;
        // The first two parts must end at a comma and the third must not: "x<1,y<2" fails at y.
        if ((comma == std::string_view::npos) != (axis == 2)) return std::nullopt;
        domain.remove_prefix(comma == std::string_view::npos ? domain.size() : comma + 1);
    }
    return box;
}

}  // namespace NoiseUnit
