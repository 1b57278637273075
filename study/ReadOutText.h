#pragma once

// The values line of a read-out: both versions of a function at a point with
// 17 significant digits, and their difference; and the lines of their
// gradients.

#include <QString>

#include "NoiseFunction.h"

namespace Study {

// "2002: 0.24771492754151858   1985: 0.56557774034527960   2002 − 1985: …";
// a version the noise cannot evaluate there says why in place of its value.
QString VersionsText(Function function, const Point& point);

// The same from values already computed.
QString VersionsText(double improved, double lattice);

// The gradient lines of a read-out, one a version: "2002: ∇f = (…, …, …),
// |∇f| = …", the components ∂/∂x, ∂/∂y and ∂/∂z, all with 17 significant
// digits; a version the noise cannot evaluate there says why.
QString GradientsText(Function function, const Point& point);

}  // namespace Study
