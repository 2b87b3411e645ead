/*
 * Replaces the global allocation operators with malloc-backed ones that bump a shared counter, and
 * on request prints a call stack for the next few allocations. The array forms forward to the
 * scalar ones, so a request is counted once. The environment sets a trace budget that counting
 * then spends, while a per-thread flag stops the tracer from tracing its own allocations.
 */
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_allocations{0};
std::atomic<int> g_traceLeft{0};
bool g_tracing = false;
thread_local bool t_tracing = false;  // backtrace may allocate itself

void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_traceLeft.load(std::memory_order_relaxed) <= 0 || t_tracing) return;
  t_tracing = true;
  // Several threads can pass the check above together. The old value returned here settles it:
  // with 1 left, one caller gets 1 and prints, the next gets 0 and stays quiet.
  if (g_traceLeft.fetch_sub(1, std::memory_order_relaxed) > 0) {
    void* frames[32];
    const int n = backtrace(frames, 32);
    static const char HEADER[] = "-- allocation\n";
    (void)!write(STDERR_FILENO, HEADER, sizeof HEADER - 1);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
  }
  t_tracing = false;
}
}  // namespace

namespace borvak::bench {
std::size_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void TraceAllocationsFromEnv() {
  const char* n = std::getenv("BORVAK_BENCH_TRACE_ALLOCS");
  if (!n) return;
  void* warm[1];
  t_tracing = true;
  backtrace(warm, 1);  // loads the unwinder now rather than inside a traced allocation
  t_tracing = false;
  g_traceLeft.store(std::atoi(n), std::memory_order_relaxed);
  g_tracing = true;
}

void MarkTracedFrame(int frame) {
  if (!g_tracing) return;
  std::fprintf(stderr, "-- frame %d\n", frame);
}
}  // namespace borvak::bench

void* operator new(std::size_t n) {
  Count();
  // malloc(0) may return null, which would look like exhaustion here, so a zero-size request
  // becomes one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
