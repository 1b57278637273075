// The cell polynomial of both generators, from the library's own tables.

#include "CellPolynomial.h"

#include <stdexcept>

#include "ImprovedNoise.h"
#include "LatticeNoise.h"
#include "NoiseUnit.h"
#include "OutwardInterval.h"

namespace Extremes {

namespace {

// The fade curve in the order the library evaluates it; T is double for the
// guide and Interval for the enclosure.
template <typename T>
T Fade(Generator generator, const T& t) {
    if (generator == Generator::Improved2002) return ((t * 6.0 - 15.0) * t + 10.0) * t * t * t;
    return (t * t) * (3.0 - t * 2.0);
}

// The sum over the corners of weight times gradient dot offset.
template <typename T>
T CellValue(Generator generator, const CornerGradients& gradients,
            const std::array<T, 3>& fractions) {
    std::array<std::array<T, 2>, 3> weight;
    for (int axis = 0; axis < 3; ++axis) {
        const T fade = Fade(generator, fractions[axis]);
        weight[axis] = {T(1.0) - fade, fade};
    }
    T sum(0.0);
    for (int corner = 0; corner < 8; ++corner) {
        const int i = corner & 1, j = (corner >> 1) & 1, k = (corner >> 2) & 1;
        const auto& g = gradients[corner];
        const T dot = (fractions[0] - double(i)) * g[0] + (fractions[1] - double(j)) * g[1] +
                      (fractions[2] - double(k)) * g[2];
        sum = sum + weight[0][i] * weight[1][j] * weight[2][k] * dot;
    }
    return sum;
}

CornerCodes ImprovedCodes(int cx, int cy, int cz) {
    const auto hash = [](int index) { return int(NoiseUnit::ImprovedPerm[index & 255]); };
    CornerCodes codes;
    for (int corner = 0; corner < 8; ++corner) {
        const int i = corner & 1, j = (corner >> 1) & 1, k = (corner >> 2) & 1;
        codes[corner] = hash(hash(hash(cx + i) + cy + j) + cz + k) & 15;
    }
    return codes;
}

CornerCodes LatticeCodes(int cx, int cy, int cz) {
    const auto& perm = NoiseUnit::LatticePerm;
    CornerCodes codes;
    for (int corner = 0; corner < 8; ++corner) {
        const int i = corner & 1, j = (corner >> 1) & 1, k = (corner >> 2) & 1;
        const int bx = (cx + i) & 255, by = (cy + j) & 255, bz = (cz + k) & 255;
        // x drives the outer lookup, y is added to its entry, and z is added to
        // the second entry, which is the gradient index itself.
        codes[corner] = (perm[perm[bx] + by] + bz) & 255;
    }
    return codes;
}

// The integer part that truncation gives to a coordinate of the cell on the
// chosen side: the cell itself at or above zero, the cell one period down
// below zero (cell 0 keeps 0, whose negative fractions truncate to it too).
double IntegerPart(int cell, double fraction) {
    if (fraction < 0 && cell != 0) return cell - kPeriodCells;
    return cell;
}

}  // namespace

GradientTable GradientTableOf(Generator generator, bool negated) {
    GradientTable table;
    if (generator == Generator::Improved2002) {
        for (const NoiseUnit::GradientTerms& terms : NoiseUnit::kGradientTerms) {
            std::array<double, 3> g{};
            g[terms.first] = terms.firstSign;
            g[terms.second] = terms.secondSign;
            table.push_back(g);
        }
    } else {
        table.assign(NoiseUnit::LatticeGrad3.begin(),
                     NoiseUnit::LatticeGrad3.begin() + NoiseUnit::kLatticeCells);
    }
    if (negated)
        for (auto& g : table)
            for (double& c : g) c = -c;
    return table;
}

CornerCodes CodesOf(Generator generator, int cx, int cy, int cz) {
    return generator == Generator::Improved2002 ? ImprovedCodes(cx, cy, cz)
                                                : LatticeCodes(cx, cy, cz);
}

CornerGradients GradientsAt(const GradientTable& table, const CornerCodes& codes) {
    CornerGradients gradients;
    for (int corner = 0; corner < 8; ++corner) gradients[corner] = table[codes[corner]];
    return gradients;
}

CornerGradients GradientsOf(Generator generator, int cx, int cy, int cz) {
    return GradientsAt(GradientTableOf(generator, false), CodesOf(generator, cx, cy, cz));
}

double ApproximateValue(Generator generator, const CornerGradients& gradients,
                        const std::array<double, 3>& fractions) {
    return CellValue<double>(generator, gradients, fractions);
}

ValueEnclosure EnclosedValue(Generator generator, const CornerGradients& gradients,
                             const std::array<double, 3>& fractions) {
    const std::array<Interval, 3> points = {Interval(fractions[0]), Interval(fractions[1]),
                                            Interval(fractions[2])};
    const Interval value = CellValue<Interval>(generator, gradients, points);
    return {value.lower(), value.upper()};
}

std::array<double, 3> WorldPoint(Generator generator, const std::array<int, 3>& cell,
                                 const std::array<double, 3>& fractions) {
    std::array<double, 3> point;
    for (int axis = 0; axis < 3; ++axis) {
        // A fraction of -1 belongs to the next cell down (truncation toward
        // zero), so the point nearest to it on the grid stands in.
        const double fraction = fractions[axis] == -1.0 ? -1.0 + kWitnessGrid : fractions[axis];
        // Exact: the fractions carry at most 40 bits after the point.
        point[axis] = IntegerPart(cell[axis], fraction) + fraction;
        // The 1985 noise shifts by 4096 first; below zero the shifted value is
        // the one that truncates to the cell.
        if (generator == Generator::Lattice1985 && fraction < 0) point[axis] -= 4096;
    }
    return point;
}

double LibraryValue(Generator generator, const std::array<double, 3>& point) {
    return generator == Generator::Improved2002 ? NoiseUnit::Perlin(point[0], point[1], point[2])
                                                : NoiseUnit::pPerlin(point[0], point[1], point[2]);
}

std::string FunctionName(Generator generator) {
    return generator == Generator::Improved2002 ? "Perlin" : "pPerlin";
}

}  // namespace Extremes
