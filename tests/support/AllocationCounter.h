#pragma once

#include <cstdint>

// The number of calls of the global operator new so far in this program. A
// program that links AllocationCounter.cpp has its allocation functions
// replaced by counting ones.
std::int64_t AllocationCount();
