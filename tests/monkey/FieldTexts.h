#pragma once

// Random texts for the window's input fields: mostly numbers a user types,
// often the ones that lead to a failure (not a number, beyond the double
// range, equal Left and Right, frames too wide or too narrow for their pixels)
// and sometimes texts no one would type (very long, blanks only, a lone
// separator, "nan", "inf", Japanese).

#include <QString>
#include <random>

namespace Monkey {

QString RandomFieldText(std::mt19937_64& random);

}  // namespace Monkey
