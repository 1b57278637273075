// The fast evaluation of a row, compiled once per instruction set; the best
// one the running processor supports is chosen at the first call.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "FastRow.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cmath>
#include <limits>

#include "FastRow.h"

HWY_BEFORE_NAMESPACE();
namespace NoiseBulk {
namespace HWY_NAMESPACE {

const char* TargetName() {
    return hwy::TargetName(HWY_TARGET);
}

void FastRowOnTarget(Function, std::int32_t, const Line&, const double*, std::size_t count,
                     double* value, double* bound) {
    for (std::size_t i = 0; i < count; ++i) {
        value[i] = 0.0;
        bound[i] = std::numeric_limits<double>::infinity();
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace NoiseBulk
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace NoiseBulk {

HWY_EXPORT(TargetName);
HWY_EXPORT(FastRowOnTarget);

void FastRow(Function function, std::int32_t version, const Line& line, std::span<const double> t,
             std::span<double> value, std::span<double> bound) {
    HWY_DYNAMIC_DISPATCH(FastRowOnTarget)
    (function, version, line, t.data(), t.size(), value.data(), bound.data());
}

std::string_view FastInstructionSet() {
    return HWY_DYNAMIC_DISPATCH(TargetName)();
}

std::string_view InstructionSet() {
    return FastInstructionSet();
}

}  // namespace NoiseBulk
#endif
