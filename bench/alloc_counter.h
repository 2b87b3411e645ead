#pragma once
// Counts heap allocations made by the benchmark process, so a benchmark can report allocations per
// iteration of a steady-state loop.
#include <cstddef>

namespace borvak::bench {
std::size_t AllocationCount();
}
