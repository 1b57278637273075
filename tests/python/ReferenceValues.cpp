// Prints the noise unit's values at the points read from standard input, one
// point "x y z" per line (decimal or hexadecimal floats), for the Python tests
// to compare with the module's. Each output line holds, tab-separated, the
// columns below as hexadecimal floats, or "!" and the message of the fault.
// noise and opnoise run under the process-wide version, as the window calls them.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "FloatFault.h"
#include "NoiseUnit.h"

namespace {

using NoiseUnit::kImprovedVersion, NoiseUnit::kLatticeVersion;

double UnderVersion(std::int32_t version, const std::function<double()>& evaluate) {
    NoiseUnit::NoiseVersion = version;
    return evaluate();
}

struct Column {
    const char* name;
    std::function<double(double, double, double)> evaluate;
};

const Column kColumns[] = {
    {"perlin", NoiseUnit::Perlin},
    {"pperlin", NoiseUnit::pPerlin},
    {"noise 2002",
     [](double x, double y, double z) {
         return UnderVersion(kImprovedVersion, [=] { return NoiseUnit::noise(x, y, z); });
     }},
    {"noise 1985",
     [](double x, double y, double z) {
         return UnderVersion(kLatticeVersion, [=] { return NoiseUnit::noise(x, y, z); });
     }},
    {"opnoise 2002",
     [](double x, double y, double z) {
         return UnderVersion(kImprovedVersion, [=] { return NoiseUnit::opnoise(5, 0.5, x, y, z); });
     }},
    {"opnoise 1985",
     [](double x, double y, double z) {
         return UnderVersion(kLatticeVersion, [=] { return NoiseUnit::opnoise(5, 0.5, x, y, z); });
     }},
    {"opnoise 1985, 3 octaves, persistence 0.7",
     [](double x, double y, double z) {
         return UnderVersion(kLatticeVersion, [=] { return NoiseUnit::opnoise(3, 0.7, x, y, z); });
     }},
    {"opnoise 2002, 40 octaves, persistence 2",
     [](double x, double y, double z) {
         return UnderVersion(kImprovedVersion,
                             [=] { return NoiseUnit::opnoise(40, 2.0, x, y, z); });
     }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--columns") {
        for (const Column& column : kColumns) std::cout << column.name << '\n';
        return 0;
    }
    std::string x, y, z;
    while (std::cin >> x >> y >> z) {
        const char* separator = "";
        for (const Column& column : kColumns) {
            std::cout << separator;
            separator = "\t";
            try {
                char text[64];
                std::snprintf(text, sizeof text, "%a",
                              column.evaluate(std::strtod(x.c_str(), nullptr),
                                              std::strtod(y.c_str(), nullptr),
                                              std::strtod(z.c_str(), nullptr)));
                std::cout << text;
            } catch (const Platform::Fault& fault) {
                std::cout << '!' << fault.message();
            }
        }
        std::cout << '\n';
    }
    return 0;
}
