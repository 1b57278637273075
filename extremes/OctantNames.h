#pragma once

// The octants as the tools name them: three signs on the command line
// (`+-+`), and the domain a row of an octant states (`x<-4096,y>=-4096,...`).

#include <string>
#include <vector>

#include "CellPolynomial.h"

namespace Extremes {

// Three signs such as +-+ (+ the non-negative side); anything else is refused
// with a line naming the option.
Octant ParseOctant(const std::string& signs);

// The eight octants, the classic one first, x changing fastest.
std::vector<Octant> AllOctants();

// "+-+" for the octant.
std::string OctantSigns(const Octant& octant);

// x,y,z>=0 for the classic octant of 2002, x<-4096,y>=-4096,z>=-4096 for an
// extrapolating one of 1985: where the generator's coordinate falls on each
// side of its lattice's origin.
std::string OctantDomain(Generator generator, const Octant& octant);

}  // namespace Extremes
