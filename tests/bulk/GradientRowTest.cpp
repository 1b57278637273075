// Rows of exact gradients: the noise unit's gradient at every sample, bit for
// bit, whether the rows run on one thread or several at once, and the first
// fault of a row as the noise unit raises it.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "BulkTesting.h"
#include "FloatFault.h"

namespace {

using namespace BulkTesting;
using NoiseUnit::Gradient;

::testing::AssertionResult SameBits(const Gradient& a, const Gradient& b) {
    // Comparing bit patterns is stricter than ==: 0.0 and -0.0 count as different, while two NaNs
    // with the same payload count as equal.
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    if (bits(a.dx) == bits(b.dx) && bits(a.dy) == bits(b.dy) && bits(a.dz) == bits(b.dz))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.dx << ", " << a.dy << ", " << a.dz << ") against (" << b.dx << ", " << b.dy
           << ", " << b.dz << ")";
}

struct GradientCase {
    const char* name;
    Function function;
    std::int32_t version;
    // The coordinate along the line's own axis is a placeholder, since PointAt puts t in its
    // place; the table writes 0 there.
    Line line;
};

// Each function and version pair has fixed coordinates of its own, negative ones included, and all
// three axes occur.
const GradientCase kCases[] = {
    {"PerlinAlongX", Function::Perlin, kImproved, {0, 1.25, -3.5, Axis::X}},
    {"pPerlinAlongY", Function::pPerlin, kImproved, {-7.75, 0, -4100.5, Axis::Y}},
    {"NoiseImprovedAlongZ", Function::Noise, kImproved, {-1.5, 0.3, 0, Axis::Z}},
    {"NoiseLatticeAlongX", Function::Noise, kLattice, {0, -0.3, 9.1, Axis::X}},
    {"OctavesImprovedAlongY", Function::OctaveNoise, kImproved, {4.2, 0, -2.2, Axis::Y}},
    {"OctavesLatticeAlongZ", Function::OctaveNoise, kLattice, {-4.2, 3.3, 0, Axis::Z}},
};

class GradientRowTest : public ::testing::TestWithParam<GradientCase> {
  protected:
    static void SetUpTestSuite() { NoiseBulk::Prepare(); }
};

TEST_P(GradientRowTest, EverySampleIsTheNoiseUnitsGradientBitForBit) {
    const GradientCase& c = GetParam();
    // 400 samples from -6.0 to about 8.76 (-6 + 399 × 0.037), so each row crosses zero and many
    // cell faces.
    const std::vector<double> t = Steps(-6.0, 0.037, 400);
    std::vector<Gradient> out(t.size());
    NoiseBulk::GradientRow(c.function, c.version, c.line, t, out);
    for (std::size_t i = 0; i < t.size(); ++i)
        ASSERT_TRUE(SameBits(out[i], ExactGradient(c.function, c.version, c.line, t[i])))
            << "t = " << t[i];
}

TEST_P(GradientRowTest, RowsOnSeveralThreadsAtOnceGiveTheSameBits) {
    const GradientCase& c = GetParam();
    constexpr int kRows = 8;
    const std::vector<double> t = Steps(0.0, 0.05, 200);
    // Gives each row a different fixed coordinate, so that results swapped between threads would
    // show. The shift must avoid the row's own axis, where t would override it: along X it moves
    // y, otherwise x. Row 7 is shifted by 1.75.
    const auto rowLine = [&](int row) {
        Line line = c.line;
        (line.axis == Axis::X ? line.y : line.x) += 0.25 * row;
        return line;
    };
    // Sized in full before any thread starts, so each worker writes only its own element and
    // nothing reallocates under it.
    std::vector<std::vector<Gradient>> threaded(kRows, std::vector<Gradient>(t.size()));
    {
        // The jthreads join when this vector leaves the inner scope; the comparison below must
        // stay after that point.
        std::vector<std::jthread> workers;
        // row is captured by value because the loop goes on changing it while the workers run.
        for (int row = 0; row < kRows; ++row)
            workers.emplace_back([&, row] {
                NoiseBulk::GradientRow(c.function, c.version, rowLine(row), t, threaded[row]);
            });
    }
    std::vector<Gradient> alone(t.size());
    for (int row = 0; row < kRows; ++row) {
        NoiseBulk::GradientRow(c.function, c.version, rowLine(row), t, alone);
        for (std::size_t i = 0; i < t.size(); ++i)
            ASSERT_TRUE(SameBits(threaded[row][i], alone[i])) << "row " << row << ", t = " << t[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GradientRowTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GradientRowFault, IsTheFirstFaultingSamplesWithTheSamplesBeforeItWritten) {
    NoiseBulk::Prepare();
    const std::vector<double> t = {0.5, 1.5, 2.5, std::numeric_limits<double>::quiet_NaN(), 0x1p63};
    // A sentinel that shows whether an output element was written.
    const Gradient untouched{7, 7, 7};
    std::vector<Gradient> out(t.size(), untouched);
    const Line line{0, 0.25, 0.75, Axis::X};
    try {
        NoiseBulk::GradientRow(Function::OctaveNoise, kImproved, line, t, out);
        // FAIL returns from the test, so the checks on out run only after the expected fault was
        // caught.
        FAIL() << "expected the invalid-operation fault";
    } catch (const Platform::InvalidOperation& fault) {
        EXPECT_EQ(fault.message(), Platform::kInvalidOperationMessage);
    }
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(SameBits(out[i], ExactGradient(Function::OctaveNoise, kImproved, line, t[i])));
    // The NaN at index 3 raises the fault before its own element is stored.
    EXPECT_TRUE(SameBits(out[3], untouched));
}

}  // namespace
