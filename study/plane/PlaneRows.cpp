/*
 * Passes one row straight on to NoiseBulk, which bins the samples and finds their extremes
 * together.
 */
#include "PlaneRows.h"

namespace Study {

RowExtremes PlaneRow(Function function, std::int32_t version, const Line& line,
                     std::span<const double> t, std::span<const double> boundaries,
                     std::span<std::uint16_t> bins) {
    return NoiseBulk::BinRowWithExtremes(function, version, line, t, boundaries, bins);
}

}  // namespace Study
