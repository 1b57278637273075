#pragma once

// The noise unit's faults in the study window's own language: the main window
// keeps the platform's texts in its error boxes, while the study window's
// read-outs, plots and messages say in English what went wrong.

#include <QString>
#include <exception>

namespace Study {

// "outside the noise's domain (…)", "'abc' is not a number" and the like;
// any other exception's own text.
QString FaultText(const std::exception& fault);

}  // namespace Study
