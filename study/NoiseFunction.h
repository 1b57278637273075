#pragma once

// The functions the study window shows, evaluated exactly under an explicit
// version, and the lines of space along which it samples them.

#include <cstdint>

namespace Study {

// noise(x, y, z), or the octave sum opnoise(5, 0.5, x, y, z).
enum class Function { Noise, OctaveNoise };
enum class Axis { X, Y, Z };

inline constexpr std::int32_t kImprovedVersion = 2002;
inline constexpr std::int32_t kLatticeVersion = 1985;
inline constexpr std::int32_t kOctaves = 5;
inline constexpr double kPersistence = 0.5;

// The version a view sets beside the drawn one: any version other than 2002
// draws the 1985 noise, so the other one is 2002.
constexpr std::int32_t OtherVersion(std::int32_t version) {
    return version == kImprovedVersion ? kLatticeVersion : kImprovedVersion;
}

// The points (x, y, z) with the coordinate `axis` replaced by each t.
struct Line {
    double x, y, z;
    Axis axis;
};

struct Point {
    double x, y, z;
};

constexpr Point PointAt(const Line& line, double t) {
    return Point{line.axis == Axis::X ? t : line.x, line.axis == Axis::Y ? t : line.y,
                 line.axis == Axis::Z ? t : line.z};
}

// The exact value, as the window draws it; raises the noise unit's faults.
// Safe on any thread once the 1985 tables are filled (FillLatticeTables).
double Evaluate(Function function, std::int32_t version, Point point);

// Fills the 1985 tables on the calling thread, so that later evaluations on
// worker threads only read them.
void FillLatticeTables();

}  // namespace Study
