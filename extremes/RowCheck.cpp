/*
 * Rebuilds a job's result from its stored witness and stops at the first check that fails, leaving
 * the reason in the fault. The witness's place in the domain is tested before anything is
 * evaluated there. Its value is then enclosed again and compared with the stored one, and the
 * claimed bound is held against it. Only then is the result built and its own ends tested. The
 * caller's state is never changed.
 */
#include "RowCheck.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "OctaveSum.h"

namespace Extremes {

namespace {

bool InCells(int cell, int begin, int end) {
    return cell >= begin && cell < end;
}

// Why the witness is not a point of the job's domain; empty when it is.
std::string DomainFault(const JobSpec& spec, const Witness& w,
                        const std::vector<int>& regionOrigins) {
    // Only x is split between jobs; y and z span the whole period. With x cells 16:32 and origin
    // 0, cell 31 passes and 32 does not.
    for (int a = 0; a < 3; ++a) {
        const int begin = a == 0 ? spec.xBegin : 0;
        const int end = a == 0 ? spec.xEnd : kPeriodCells;
        bool inCells = false;
        for (int origin : regionOrigins)
            inCells = inCells || InCells(w.cell[a] - origin, begin, end);
        if (!inCells) return "the witness's cell lies outside the job's cells";
        const double low = spec.octant[a] == Side::NonNegative ? 0.0 : -1.0;
        const double f = w.fractions[a];
        // Both ends of the cell are allowed, and the negated test also refuses a NaN.
        if (!(f >= low && f <= low + 1)) return "a witness fraction lies outside its cell";
        // A raw generator's witness keeps its world coordinates exact doubles.
        if (spec.octaves == 0 && std::nearbyint(f / kWitnessGrid) * kWitnessGrid != f)
            return "a witness fraction is off the witness grid";
    }
    return "";
}

// Hexadecimal floats show ends that differ only in their last bit.
std::string Shown(const ValueEnclosure& v) {
    char text[96];
    std::snprintf(text, sizeof text, "[%a, %a]", v.lower, v.upper);
    return text;
}

}  // namespace

CheckedResult CheckedResultOf(const JobSpec& spec, const JobState& state) {
    CheckedResult checked{};
    const Witness& w = state.witness;
    std::optional<OctaveSum> sum;
    if (spec.octaves > 0)
        sum.emplace(OctaveSumSpec{spec.generator, spec.minimum, spec.octaves, spec.persistence,
                                  spec.tail, spec.classicOnly});
    // A raw generator has the single origin 0.
    checked.fault = DomainFault(spec, w, sum ? sum->AxisOrigins() : std::vector<int>{0});
    if (!checked.fault.empty()) return checked;

    // The value of the searched function (negated for a minimum) at the
    // witness, enclosed as the search enclosed it.
    const ValueEnclosure fresh =
        sum ? sum->Enclosed(OctaveSum::WorldPoint(w.cell, w.fractions))
            : EnclosedValue(spec.generator,
                            GradientsAt(GradientTableOf(spec.generator, spec.minimum),
                                        CodesOf(spec.generator, w.cell[0], w.cell[1], w.cell[2])),
                            w.fractions);
    // Exact equality is intended: checkpoint numbers are read back as the same doubles, and a NaN
    // end compares unequal.
    if (fresh.lower != w.value.lower || fresh.upper != w.value.upper) {
        checked.fault =
            "the witness's value " + Shown(w.value) + " is not its fresh enclosure " + Shown(fresh);
        return checked;
    }
    // An infinite bound would pass the comparison below.
    if (!std::isfinite(state.searchUpper)) {
        checked.fault = "the claimed bound is not finite";
        return checked;
    }
    // The search's claim can be no lower than a value it reaches.
    if (!(state.searchUpper >= fresh.upper)) {
        checked.fault = "the claimed bound lies below the witness's value";
        return checked;
    }
    JobState afresh = state;
    afresh.witness.value = fresh;
    checked.result = ResultOf(spec, afresh);
    const JobResult& r = checked.result;
    // These tests see the ends after ResultOf has negated or scaled them and widened them for
    // rounding. A value that is only approached, not attained, skips the last one.
    if (!std::isfinite(r.lower) || !std::isfinite(r.upper) || !std::isfinite(r.value))
        checked.fault = "an end of the enclosure or the library's value is not finite";
    else if (!(r.lower <= r.upper))
        checked.fault = "the enclosure's lower end lies above its upper end";
    else if (!(r.upper - r.lower <= kWidthLimit))
        checked.fault = "the enclosure is wider than the limit";
    else if (r.attained && !(r.value >= r.lower - kWidthLimit && r.value <= r.upper + kWidthLimit))
        checked.fault = "the library's value at the witness lies outside the enclosure";
    return checked;
}

}  // namespace Extremes
