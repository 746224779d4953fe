// The kit benchmarks count global operator new (every thread) through one replacement, defined
// once for the binary in allocation_count.cpp.
#pragma once

#include <cstdint>

namespace kavrik::bench {

std::uint64_t AllocationCount();

}  // namespace kavrik::bench
