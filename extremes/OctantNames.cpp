/*
 * Converts octants to and from three-sign strings and writes the domain text for one. Position i
 * in a string is axis i in the octant, so ParseOctant and OctantSigns undo each other.
 */
#include "OctantNames.h"

#include <stdexcept>

namespace Extremes {

Octant ParseOctant(const std::string& signs) {
    if (signs.size() != 3 || signs.find_first_not_of("+-") != std::string::npos)
        throw std::invalid_argument("--octant: '" + signs +
                                    "' is not three signs such as +-+, nor all");
    Octant octant;
    // The check above leaves only + and -, so whatever is not + is negative.
    for (int a = 0; a < 3; ++a) octant[a] = signs[a] == '+' ? Side::NonNegative : Side::Negative;
    return octant;
}

std::vector<Octant> AllOctants() {
    std::vector<Octant> octants;
    // Bit a set makes axis a negative: bits = 5 gives -+-, and bits = 0 gives +++.
    for (int bits = 0; bits < 8; ++bits)
        octants.push_back({bits & 1 ? Side::Negative : Side::NonNegative,
                           bits & 2 ? Side::Negative : Side::NonNegative,
                           bits & 4 ? Side::Negative : Side::NonNegative});
    return octants;
}

std::string OctantSigns(const Octant& octant) {
    std::string signs;
    for (const Side side : octant) signs += side == Side::NonNegative ? '+' : '-';
    return signs;
}

std::string OctantDomain(Generator generator, const Octant& octant) {
    const std::string bound = generator == Generator::Improved2002 ? "0" : "-4096";
    // The classic octant gets a short form; +-+ for Improved2002 is spelled out as x>=0,y<0,z>=0.
    if (octant == kClassicOctant) return "x,y,z>=" + bound;
    const char* names[] = {"x", "y", "z"};
    std::string domain;
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0) domain += ",";
        domain += names[axis];
        domain += octant[axis] == Side::NonNegative ? ">=" : "<";
        domain += bound;
    }
    return domain;
}

}  // namespace Extremes
