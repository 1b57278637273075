#pragma once

// The plane's samples as tab-separated text for other programs: a comment
// line naming the function, plane and point and saying that numbers use the
// full stop, a line of column names, then one line per sample in reading
// order; coordinates in the shortest form that reads back exactly, values
// with 17 decimals.

#include <QString>

#include "PlaneComputation.h"

namespace Study {

struct PlaneValues {
    QString text;
    QString fault;  // why the values could not be had
    qsizetype samples = 0;
};

// The values of a request at stride 1.
PlaneValues PlaneValuesText(const PlaneRequest& request);

}  // namespace Study
