// Replaces the global operator new/delete with malloc/free and counts each new.
#include "support/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// One process-wide counter is raised by the replaced forms of new before they call malloc, so
// failed attempts count too. Blocks come from malloc and go back through free, and the two sides
// must change together.
std::atomic<std::size_t> g_allocations{0};

void* CountedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
  // for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
} // namespace

namespace VexaTest {
std::size_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
} // namespace VexaTest

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
