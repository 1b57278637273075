#pragma once

// The four kinds of file an export writes, each filled a band of rows at a
// time: the rows of a band are computed on several threads at once (each row
// by one thread) into the band's slots, then written in order, so a file of
// any size needs the memory of one band. The PNGs (libpng) carry the metadata
// as text chunks; the values carry it as header lines.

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
    // coordinates `across` into its slot (row modulo the band's rows);
    // raises the noise unit's faults.
    virtual void ComputeRow(int row, const Line& line, std::span<const double> across) = 0;
    // Writes rows [first, end), all computed, in order; a band starts at a
    // multiple of the band's rows.
    virtual bool WriteRows(QIODevice& file, int first, int end) = 0;
    // After the last row.
    virtual bool Finish(QIODevice& file) = 0;
};

// The encoder of the request's format, for bands of `bandRows` rows.
std::unique_ptr<ExportEncoder> EncoderFor(const ExportRequest& request,
                                          const ExportMetadata& metadata, int bandRows);

}  // namespace Study
