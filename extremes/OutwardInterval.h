// Intervals of doubles whose every operation rounds outward, for enclosures.
// The rounding mode is saved and restored around each operation, so they may
// be used whatever mode the caller runs in.

#pragma once

#include <boost/numeric/interval.hpp>
#include <cmath>
#include <functional>

namespace Extremes {

namespace Detail {

// A value the compiler must take as changed here, after the last change of
// the rounding mode: -frounding-math keeps GCC and Clang from folding
// constants, but neither treats a change of the mode as a barrier. Where they
// see that an operand's bounds are equal (a point interval), GCC 12 (for
// constant operands) and Clang 14 (for any) compute the operation once,
// under one mode, and use the result for both bounds.
inline double Opaque(double value) {
#if defined(__x86_64__)
    asm volatile("" : "+x"(value) : : "memory");
#else
    asm volatile("" : "+m"(value) : : "memory");
#endif
    return value;
}

// Boost's rounding by the processor's mode, with every operand made opaque
// after the mode is set, so that no two operations under different modes look
// alike and none is moved ahead of the mode's change.
struct OpaqueOperandRounding : boost::numeric::interval_lib::rounded_arith_std<double> {
    double add_down(double x, double y) { return Down(std::plus<>(), x, y); }
    double sub_down(double x, double y) { return Down(std::minus<>(), x, y); }
    double mul_down(double x, double y) { return Down(std::multiplies<>(), x, y); }
    double div_down(double x, double y) { return Down(std::divides<>(), x, y); }
    double add_up(double x, double y) { return Up(std::plus<>(), x, y); }
    double sub_up(double x, double y) { return Up(std::minus<>(), x, y); }
    double mul_up(double x, double y) { return Up(std::multiplies<>(), x, y); }
    double div_up(double x, double y) { return Up(std::divides<>(), x, y); }
    double sqrt_down(double x) {
        downward();
        return force_rounding(std::sqrt(Opaque(x)));
    }
    double sqrt_up(double x) {
        upward();
        return force_rounding(std::sqrt(Opaque(x)));
    }
    double median(double x, double y) {
        to_nearest();
        return force_rounding((Opaque(x) + Opaque(y)) / 2);
    }

  private:
    template <typename Operation>
    double Down(Operation operation, double x, double y) {
        downward();
        return force_rounding(operation(Opaque(x), Opaque(y)));
    }
    template <typename Operation>
    double Up(Operation operation, double x, double y) {
        upward();
        return force_rounding(operation(Opaque(x), Opaque(y)));
    }
};

}  // namespace Detail

using Interval = boost::numeric::interval<
    double, boost::numeric::interval_lib::policies<
                boost::numeric::interval_lib::save_state<Detail::OpaqueOperandRounding>,
                boost::numeric::interval_lib::checking_base<double>>>;

}  // namespace Extremes
