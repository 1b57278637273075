#pragma once

// The three kinds of file an export writes, each filled a row at a time:
// rows are computed on several threads at once (each row by one thread), then
// written in order. A PNG keeps its rows in an image and encodes it at the
// end, with the metadata as text chunks; the values go out band by band.

#include <QIODevice>
#include <memory>
#include <span>

#include "PlaneExport.h"

namespace Study {

class ExportEncoder {
  public:
    virtual ~ExportEncoder() = default;
    // Before the first row.
    virtual bool Begin(QIODevice& file) = 0;
    // Computes row `row` of the file along `line` at the horizontal
    // coordinates `across`; raises the noise unit's faults.
    virtual void ComputeRow(int row, const Line& line, std::span<const double> across) = 0;
    // Writes rows [first, end), all computed, in order.
    virtual bool WriteRows(QIODevice& file, int first, int end) = 0;
    // After the last row.
    virtual bool Finish(QIODevice& file) = 0;
};

// The encoder of the request's format, or null when its image cannot be
// allocated.
std::unique_ptr<ExportEncoder> EncoderFor(const ExportRequest& request,
                                          const ExportMetadata& metadata);

}  // namespace Study
