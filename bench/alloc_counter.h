#pragma once
// Counts heap allocations made by the benchmark process, so a benchmark can report allocations per
// iteration of a steady-state loop.
#include <cstddef>

namespace borvak::bench {
std::size_t AllocationCount();
// With BORVAK_BENCH_TRACE_ALLOCS=n in the environment, the call stacks of the next n allocations go to
// stderr (raw addresses; feed them to addr2line -f -C -e <bench>). Benchmarks call it once warm, to find
// what still allocates.
void TraceAllocationsFromEnv();
// While tracing, ends the stacks of one frame with a "-- frame n" line, so they can be told apart.
void MarkTracedFrame(int frame);
}  // namespace borvak::bench
