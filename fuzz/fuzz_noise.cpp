// Fuzzes the noise unit: one of Perlin, pPerlin, noise and opnoise over
// coordinates, settings (NoiseVersion, NoiseRangeLow/High, LatticeDimension),
// octave count and persistence all taken from the input, NaN, infinities,
// denormals and huge values included.
//
// Properties:
// - a call returns or raises Platform::InvalidOperation, and it raises exactly
//   when a value has no 64-bit integer part where the generator splits it
//   (after the folding of the 2002 front, the shift of the 1985 split, the
//   octave scaling), or when a bound or the persistence is NaN. The one other
//   fault is Platform::FloatOverflow, exactly when the octave scaling takes a
//   finite coordinate beyond the double range before any of those;
// - the raw generators return finite values, 0 at whole-numbered points, and
//   touch neither bound;
// - noise and opnoise return a value in [0, 1], never NaN;
// - the window repair: unless a bound or the persistence is NaN, after any
//   call of noise or opnoise, returned or raised, 0 <= low < high <= 1, and
//   bounds that held that already are left bit for bit. A NaN bound makes the
//   call raise; high then keeps its bits and low keeps its bits or becomes 0
//   (the first rule may have repaired it before the NaN was compared). A NaN
//   persistence raises before any noise is evaluated: the bounds keep theirs.

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "NoiseUnit.h"

namespace {

using FuzzCheck::Fail;
using FuzzCheck::Require;

enum class Function { Perlin, pPerlin, noise, opnoise };

struct Call {
    Function function;
    std::int32_t version;
    double low;
    double high;
    std::int32_t dimension;
    std::int32_t octaves;
    double persistence;
    double x, y, z;
};

// Values at the edges of the generators and of the double range, which any
// bit pattern hits too rarely.
constexpr double kSpecialValues[] = {
    0.0,     -0.0,     INFINITY, -INFINITY, NAN,     0x1p63,  -0x1p63, 0x1.fffffffffffffp62,
    0x1p59,  -0x1p59,  0x1p52,   -4096.0,   -4096.5, -4095.5, 1e19,    -1e19,
    DBL_MAX, -DBL_MAX, DBL_MIN,  0x1p-1074, 0.5,     -0.5,    255.5,   256.0,
};

// A double from the input: any bit pattern, a value in the range the window
// uses, a whole number up to the 64-bit limits, a small whole number, or one
// of the special values.
double ConsumeDouble(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
        case 1:
            return input.ConsumeFloatingPointInRange(-600.0, 600.0);
        case 2:
            return static_cast<double>(input.ConsumeIntegral<std::int64_t>());
        case 3:
            return input.ConsumeIntegralInRange(-5000, 5000);
        default:
            return input.PickValueInArray(kSpecialValues);
    }
}

// Mostly the versions the window writes, sometimes any integer.
std::int32_t ConsumeVersion(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return NoiseUnit::kImprovedVersion;
        case 1:
            return NoiseUnit::kLatticeVersion;
        default:
            return input.ConsumeIntegral<std::int32_t>();
    }
}

// Mostly the valid window [0, 1], sometimes any pair of doubles.
void ConsumeBounds(FuzzedDataProvider& input, double& low, double& high) {
    if (input.ConsumeBool()) {
        low = 0.0;
        high = 1.0;
    } else {
        low = ConsumeDouble(input);
        high = ConsumeDouble(input);
    }
}

Call ConsumeCall(FuzzedDataProvider& input) {
    Call call{};
    call.function = static_cast<Function>(input.ConsumeIntegralInRange(0, 3));
    call.version = ConsumeVersion(input);
    ConsumeBounds(input, call.low, call.high);
    call.dimension = input.ConsumeBool() ? 3 : input.ConsumeIntegral<std::int32_t>();
    call.octaves = input.ConsumeBool() ? input.ConsumeIntegralInRange(-2, 34)
                                       : input.ConsumeIntegral<std::int32_t>();
    call.persistence = input.ConsumeBool() ? 0.5 : ConsumeDouble(input);
    call.x = ConsumeDouble(input);
    call.y = ConsumeDouble(input);
    call.z = ConsumeDouble(input);
    return call;
}

std::string Described(const Call& call) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "function %d version %d low %a high %a dimension %d octaves %d persistence %a "
                  "x %a y %a z %a",
                  static_cast<int>(call.function), call.version, call.low, call.high,
                  call.dimension, call.octaves, call.persistence, call.x, call.y, call.z);
    return buffer;
}

bool HasInt64Part(double v) {
    return v >= -0x1p63 && v < 0x1p63;
}

bool WholeNumber(double v) {
    return std::isfinite(v) && v == std::trunc(v);
}

// Whether the 2002 generator can split the point.
bool ImprovedSplits(double x, double y, double z) {
    return HasInt64Part(x) && HasInt64Part(y) && HasInt64Part(z);
}

// Whether the 1985 generator can split the coordinates that its dimension
// uses, each shifted by 4096 (exact wherever the limit is near).
bool LatticeSplits(std::int32_t dimension, double x, double y, double z) {
    const auto splits = [](double w) { return HasInt64Part(w + 4096.0); };
    switch (dimension) {
        case 2:
            return splits(x) && splits(y);
        case 3:
            return splits(x) && splits(y) && splits(z);
        default:
            return splits(x);
    }
}

// Whether the front's generator can split the point: the 2002 one after the
// coordinates are folded to their absolute values.
bool FrontSplits(const Call& call, double x, double y, double z) {
    if (call.version == NoiseUnit::kImprovedVersion)
        return ImprovedSplits(std::fabs(x), std::fabs(y), std::fabs(z));
    return LatticeSplits(call.dimension, x, y, z);
}

std::int32_t ClampedOctaves(std::int32_t octaves) {
    return octaves < 1 ? 1 : (octaves > 32 ? 32 : octaves);
}

enum class Outcome { Value, InvalidOperation, Overflow };

// The outcome the call must have, step by step in the order it evaluates.
Outcome Expected(const Call& call) {
    const bool nanBound = std::isnan(call.low) || std::isnan(call.high);
    const auto front = [&](double x, double y, double z) {
        return nanBound || !FrontSplits(call, x, y, z) ? Outcome::InvalidOperation : Outcome::Value;
    };
    switch (call.function) {
        case Function::Perlin:
            return ImprovedSplits(call.x, call.y, call.z) ? Outcome::Value
                                                          : Outcome::InvalidOperation;
        case Function::pPerlin:
            return LatticeSplits(call.dimension, call.x, call.y, call.z)
                       ? Outcome::Value
                       : Outcome::InvalidOperation;
        case Function::noise:
            return front(call.x, call.y, call.z);
        case Function::opnoise:
            if (std::isnan(call.persistence)) return Outcome::InvalidOperation;
            for (std::int32_t octave = 0; octave < ClampedOctaves(call.octaves); ++octave) {
                // A scaled coordinate beyond the double range overflows where it
                // is stored. Only a coordinate that the 1985 generator's
                // dimension ignores gets that far: any other fails its split
                // at the first octave.
                const double frequency = std::ldexp(1.0, octave);
                const double x = call.x * frequency;
                const double y = call.y * frequency;
                const double z = call.z * frequency;
                const auto overflows = [](double scaled, double coordinate) {
                    return std::isinf(scaled) && !std::isinf(coordinate);
                };
                if (overflows(x, call.x) || overflows(y, call.y) || overflows(z, call.z))
                    return Outcome::Overflow;
                if (front(x, y, z) != Outcome::Value) return Outcome::InvalidOperation;
            }
            return Outcome::Value;
    }
    return Outcome::Value;
}

double Evaluate(const Call& call) {
    switch (call.function) {
        case Function::Perlin:
            return NoiseUnit::Perlin(call.x, call.y, call.z);
        case Function::pPerlin:
            return NoiseUnit::pPerlin(call.x, call.y, call.z);
        case Function::noise:
            return NoiseUnit::noise(call.x, call.y, call.z);
        case Function::opnoise:
            return NoiseUnit::opnoise(call.octaves, call.persistence, call.x, call.y, call.z);
    }
    return 0;
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool ValidWindow(double low, double high) {
    return 0 <= low && low < high && high <= 1;
}

void CheckBounds(const Call& call, bool faulted, const std::string& detail) {
    const double low = NoiseUnit::NoiseRangeLow;
    const double high = NoiseUnit::NoiseRangeHigh;
    const bool raw = call.function == Function::Perlin || call.function == Function::pPerlin;
    const bool nanPersistence = call.function == Function::opnoise && std::isnan(call.persistence);
    if (raw || nanPersistence) {
        Require(SameBits(low, call.low) && SameBits(high, call.high),
                "a raw generator, or an octave sum refused before it starts, leaves the bounds",
                detail);
        return;
    }
    if (std::isnan(call.low) || std::isnan(call.high)) {
        Require(faulted, "a NaN bound is an invalid operation", detail);
        Require(SameBits(high, call.high) && (SameBits(low, call.low) || SameBits(low, 0.0)),
                "a NaN bound stops the repair where it is compared", detail);
        return;
    }
    Require(ValidWindow(low, high), "the repair leaves 0 <= low < high <= 1", detail);
    if (ValidWindow(call.low, call.high))
        Require(SameBits(low, call.low) && SameBits(high, call.high),
                "a valid window is left as it was", detail);
}

void CheckValue(const Call& call, double value, const std::string& detail) {
    switch (call.function) {
        case Function::Perlin:
        case Function::pPerlin:
            Require(std::isfinite(value), "a raw generator returns a finite value", detail);
            if (WholeNumber(call.x) && WholeNumber(call.y) && WholeNumber(call.z))
                Require(value == 0, "a raw generator is 0 at whole-numbered points", detail);
            break;
        case Function::noise:
        case Function::opnoise:
            Require(value >= 0 && value <= 1, "a normalized value lies in [0, 1]", detail);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const Call call = ConsumeCall(input);
    NoiseUnit::NoiseVersion = call.version;
    NoiseUnit::NoiseRangeLow = call.low;
    NoiseUnit::NoiseRangeHigh = call.high;
    NoiseUnit::LatticeDimension = call.dimension;

    const std::string detail = Described(call);
    Outcome outcome = Outcome::Value;
    try {
        CheckValue(call, Evaluate(call), detail);
    } catch (const Platform::InvalidOperation&) {
        outcome = Outcome::InvalidOperation;
    } catch (const Platform::FloatOverflow&) {
        outcome = Outcome::Overflow;
    } catch (const std::exception& error) {
        Fail("an evaluation raises only the invalid operation or the overflow",
             detail + ": " + error.what());
    } catch (...) {
        Fail("an evaluation raises only the invalid operation or the overflow", detail);
    }
    const Outcome expected = Expected(call);
    Require(outcome == expected,
            expected == Outcome::Value ? "a call with values it can split returns a value"
            : expected == Outcome::Overflow
                ? "an octave coordinate beyond the double range overflows"
                : "a value that cannot be split, or a NaN, is an invalid operation",
            detail);
    const bool faulted = outcome != Outcome::Value;
    CheckBounds(call, faulted, detail);
    Require(
        NoiseUnit::NoiseVersion == call.version && NoiseUnit::LatticeDimension == call.dimension,
        "an evaluation changes neither the version nor the dimension", detail);
    return 0;
}
