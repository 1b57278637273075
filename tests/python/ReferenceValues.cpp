// Prints the noise unit's values at the points read from standard input, one
// point "x y z" per line (decimal or hexadecimal floats), for the Python tests
// to compare with the module's. Each output line holds, tab-separated, the
// columns below as hexadecimal floats, or "!" and the message of the fault.
// noise and opnoise run under the process-wide version, as the window calls them.
// With --gradients it prints the noise unit's gradients instead, each column
// the three components separated by spaces.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "FloatFault.h"
#include "NoiseGradient.h"
#include "NoiseUnit.h"

namespace {

using NoiseUnit::Gradient, NoiseUnit::kImprovedVersion, NoiseUnit::kLatticeVersion;

double UnderVersion(std::int32_t version, const std::function<double()>& evaluate) {
    NoiseUnit::NoiseVersion = version;
    return evaluate();
}

struct Column {
    const char* name;
    std::function<double(double, double, double)> evaluate;
    std::function<Gradient(double, double, double)> gradient;
};

const Column kColumns[] = {
    {"perlin", NoiseUnit::Perlin, NoiseUnit::PerlinGradient},
    {"pperlin", NoiseUnit::pPerlin, NoiseUnit::pPerlinGradient},
    {"noise 2002",
     [](double x, double y, double z) {
         return UnderVersion(kImprovedVersion, [=] { return NoiseUnit::noise(x, y, z); });
     },
     [](double x, double y, double z) {
         return NoiseUnit::noiseGradientOf(kImprovedVersion, x, y, z);
     }},
    {"noise 1985",
     [](double x, double y, double z) {
         return UnderVersion(kLatticeVersion, [=] { return NoiseUnit::noise(x, y, z); });
     },
     [](double x, double y, double z) {
         return NoiseUnit::noiseGradientOf(kLatticeVersion, x, y, z);
     }},
    {"opnoise 2002",
     [](double x, double y, double z) {
         return UnderVersion(kImprovedVersion, [=] { return NoiseUnit::opnoise(5, 0.5, x, y, z); });
     },
     [](double x, double y, double z) {
         return NoiseUnit::opnoiseGradientOf(kImprovedVersion, 5, 0.5, x, y, z);
     }},
    {"opnoise 1985",
     [](double x, double y, double z) {
         return UnderVersion(kLatticeVersion, [=] { return NoiseUnit::opnoise(5, 0.5, x, y, z); });
     },
     [](double x, double y, double z) {
         return NoiseUnit::opnoiseGradientOf(kLatticeVersion, 5, 0.5, x, y, z);
     }},
    {"opnoise 1985, 3 octaves, persistence 0.7",
     [](double x, double y, double z) {
         return UnderVersion(kLatticeVersion, [=] { return NoiseUnit::opnoise(3, 0.7, x, y, z); });
     },
     [](double x, double y, double z) {
         return NoiseUnit::opnoiseGradientOf(kLatticeVersion, 3, 0.7, x, y, z);
     }},
    {"opnoise 2002, 40 octaves, persistence 2",
     [](double x, double y, double z) {
         return UnderVersion(kImprovedVersion,
                             [=] { return NoiseUnit::opnoise(40, 2.0, x, y, z); });
     },
     [](double x, double y, double z) {
         return NoiseUnit::opnoiseGradientOf(kImprovedVersion, 40, 2.0, x, y, z);
     }},
};

// The column's value, or its gradient's three components, as hexadecimal floats.
std::string Entry(const Column& column, bool gradients, double x, double y, double z) {
    char text[3 * 32];
    if (gradients) {
        const Gradient g = column.gradient(x, y, z);
        std::snprintf(text, sizeof text, "%a %a %a", g.dx, g.dy, g.dz);
    } else {
        std::snprintf(text, sizeof text, "%a", column.evaluate(x, y, z));
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc > 1 ? argv[1] : "";
    if (option == "--columns") {
        for (const Column& column : kColumns) std::cout << column.name << '\n';
        return 0;
    }
    const bool gradients = option == "--gradients";
    std::string x, y, z;
    while (std::cin >> x >> y >> z) {
        const char* separator = "";
        for (const Column& column : kColumns) {
            std::cout << separator;
            separator = "\t";
            try {
                std::cout << Entry(column, gradients, std::strtod(x.c_str(), nullptr),
                                   std::strtod(y.c_str(), nullptr),
                                   std::strtod(z.c_str(), nullptr));
            } catch (const Platform::Fault& fault) {
                std::cout << '!' << fault.message();
            }
        }
        std::cout << '\n';
    }
    return 0;
}
