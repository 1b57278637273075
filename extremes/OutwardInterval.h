// Intervals of doubles whose every operation rounds outward, for enclosures.
// The rounding mode is saved and restored around each operation, so they may
// be used whatever mode the caller runs in.

#pragma once

#include <boost/numeric/interval.hpp>

namespace Extremes {

using Interval =
    boost::numeric::interval<double,
                             boost::numeric::interval_lib::policies<
                                 boost::numeric::interval_lib::save_state<
                                     boost::numeric::interval_lib::rounded_arith_std<double>>,
                                 boost::numeric::interval_lib::checking_base<double>>>;

}  // namespace Extremes
