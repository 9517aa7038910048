// Counting global allocator: programs built with the "alloc-counter" marker
// replace operator new, so a test can prove that a code path allocates nothing.
#pragma once
#include <cstddef>

namespace VexaTest {
// Number of global operator new calls since the program started.
std::size_t AllocationCount();

// Counts the allocations made while it is alive.
class AllocationScope {
public:
  AllocationScope() : m_start(AllocationCount()) {}
  std::size_t Count() const { return AllocationCount() - m_start; }

private:
  std::size_t m_start;
};
} // namespace VexaTest
