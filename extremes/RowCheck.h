#pragma once

// What a job's result must show before it becomes a row of the table. The
// state it comes from may have been read from a checkpoint, which is evidence,
// not truth: the witness is enclosed afresh, and the row is built from that
// enclosure and checked against the claim and the job's domain.

#include <string>

#include "SearchJob.h"

namespace Extremes {

// The widest enclosure a row may have.
inline constexpr double kWidthLimit = 1e-9;

struct CheckedResult {
    JobResult result;   // built from the witness enclosed afresh
    std::string fault;  // empty when the result may become a row, else why not
};

// The job's result, checked: the witness lies in the job's cells and
// fractions, its fresh enclosure is the one the state holds, the ends are
// finite with lower <= upper, the enclosure is at most kWidthLimit wide and
// holds the witness's enclosure, and the library's own value at a witness
// that is reached lies within kWidthLimit of it.
CheckedResult CheckedResultOf(const JobSpec& spec, const JobState& state);

}  // namespace Extremes
