// The benchmarks that report allocations count global operator new (every thread) through one
// replacement, defined once per binary in allocation_count.cpp.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace kavrik::bench {

std::uint64_t AllocationCount();

// "allocs_per_call": the allocations since `before`, per iteration of `state`.
inline void ReportAllocationsPerCall(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs_per_call"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace kavrik::bench
