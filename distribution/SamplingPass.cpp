/*
 * Adds one pass of random rows to the replicates' tallies. SamplePass deals the replicates out to
 * threads; SampleReplicate walks the unit squares of (y, z), draws three hashed numbers for each
 * and tallies a row along x. Counts gather in separate vectors, merged after the workers have
 * joined.
 */
#include "SamplingPass.h"

#include <thread>
#include <vector>

#include "NoiseBulk.h"
#include "StopSignal.h"

namespace Distribution {

namespace {

// SplitMix64's finaliser: a counter-based generator, so that any row's
// numbers are found without running through the ones before.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The position in the list feeds the hash, so reordering the functions changes their draws and a
// resumed run would no longer match an unbroken one.
std::size_t IndexOf(const SampledFunction& function) {
    const auto& all = SampledFunctions();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == function.name) return i;
    return all.size();
}

void SampleReplicate(const SampledFunction& function, std::uint64_t index, std::uint64_t pass,
                     int replicate, std::vector<std::uint64_t>& tally,
                     const std::atomic<bool>* stop) {
    std::vector<double> t(kPeriod);
    for (int y = 0; y < kPeriod && !Platform::IsRaised(stop); ++y)
        for (int z = 0; z < kPeriod; ++z) {
            const std::uint64_t row = std::uint64_t(y) * kPeriod + z;
            const double offset = PassUniform(index, pass, replicate, row, 0);
            for (int i = 0; i < kPeriod; ++i) t[i] = i + offset;
            const NoiseBulk::Line line{0.0, y + PassUniform(index, pass, replicate, row, 1),
                                       z + PassUniform(index, pass, replicate, row, 2),
                                       NoiseBulk::Axis::X};
            NoiseBulk::TallyRow(function.function, function.version, line, t, function.bins, tally);
        }
}

}  // namespace

double PassUniform(std::uint64_t function, std::uint64_t pass, std::uint64_t replicate,
                   std::uint64_t row, int which) {
    // Mix(0) is 0, so the added constant keeps function 0 from starting at a zero key.
    std::uint64_t key = Mix(function + 0x9e3779b97f4a7c15ULL);
    key = Mix(key ^ pass);
    key = Mix(key ^ replicate);
    // Leaves room for four draws per row: row 0 uses 0 to 3, row 1 starts at 4. A fifth draw would
    // repeat one of the next row's.
    key = Mix(key ^ (row * 4 + which));
    // The top 32 bits convert exactly, and the largest result is 1 - 2^-32, so i + offset stays
    // below 256.
    return static_cast<double>(key >> 32) * 0x1p-32;
}

bool SamplePass(const SampledFunction& function, std::uint64_t pass, int threads,
                Replicates& samples, const std::atomic<bool>* stop) {
    NoiseBulk::Prepare();
    const std::uint64_t index = IndexOf(function);
    const int count = static_cast<int>(samples.tallies.size());
    // The pass is counted apart and added only when whole, so that a stop
    // leaves the sample as it was.
    std::vector<std::vector<std::uint64_t>> counted(
        count, std::vector<std::uint64_t>(samples.bins.Slots(), 0));
    {
        std::vector<std::jthread> workers;
        for (int w = 0; w < threads; ++w)
            workers.emplace_back([&, w] {
                // A replicate belongs to one thread, so its tally needs no lock. With 5 threads,
                // worker 1 takes 1, 6 and 11.
                for (int r = w; r < count; r += threads)
                    SampleReplicate(function, index, pass, r, counted[r], stop);
            });
    }
    if (Platform::IsRaised(stop)) return false;
    for (int r = 0; r < count; ++r)
        for (std::size_t slot = 0; slot < counted[r].size(); ++slot)
            samples.tallies[r][slot] += counted[r][slot];
    return true;
}

}  // namespace Distribution
