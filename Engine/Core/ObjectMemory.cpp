// Size-class slabs for engine objects: see ObjectMemory.h. Each slab is
// 64 KiB, aligned to its size so a block finds its slab by masking its
// address, and holds blocks of one size with a bitmap of the free ones. A
// class hands out the lowest free block of its lowest slab with room, so
// however objects were freed (a scene torn down in any order), the next ones
// made are packed from the bottom up in the order they are made.
#include "Engine/Core/ObjectMemory.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace Engine::ObjectMemory {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooled = false; // the sanitizers watch the ordinary heap
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024; // bigger blocks come from the ordinary heap
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kMaxBlocks = kSlabBytes / kGranule;
constexpr std::size_t kWords = kMaxBlocks / 64;

struct Slab {
  std::uint32_t blockBytes = 0;
  std::uint32_t blocks = 0;     // blocks in this slab
  std::uint32_t freeBlocks = 0;
  std::uint32_t firstWord = 0;  // no free block in the words before it
  std::uint64_t free[kWords] = {}; // bit set: block free

  char* BlockStart() { return reinterpret_cast<char*>(this) + HeaderBytes(); }
  static constexpr std::size_t HeaderBytes() { return (sizeof(Slab) + kGranule - 1) / kGranule * kGranule; }
};

struct SizeClass {
  std::vector<Slab*> slabs; // by address
  std::size_t firstOpen = 0; // every slab before it is full
};

struct Pools {
  std::mutex lock;
  SizeClass classes[kClasses];
};

Pools& pools() {
  static Pools* p = new Pools; // never freed: blocks may come back during static destruction
  return *p;
}

// Blocks the slabs do not serve: every block in a sanitizer build, empty and large ones.
bool FromHeap(std::size_t size) { return !kPooled || size == 0 || size > kLargest; }

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

Slab* NewSlab(std::size_t blockBytes) {
  void* memory = ::operator new(kSlabBytes, std::align_val_t{kSlabBytes});
  auto* slab = new (memory) Slab;
  slab->blockBytes = static_cast<std::uint32_t>(blockBytes);
  slab->blocks = static_cast<std::uint32_t>((kSlabBytes - Slab::HeaderBytes()) / blockBytes);
  slab->freeBlocks = slab->blocks;
  for (std::uint32_t i = 0; i < slab->blocks; ++i) slab->free[i / 64] |= std::uint64_t{1} << (i % 64);
  return slab;
}

void* TakeBlock(Slab& slab) {
  std::uint32_t word = slab.firstWord;
  while (slab.free[word] == 0) ++word;
  slab.firstWord = word;
  const int bit = std::countr_zero(slab.free[word]);
  slab.free[word] &= slab.free[word] - 1;
  --slab.freeBlocks;
  return slab.BlockStart() + (word * 64 + static_cast<std::uint32_t>(bit)) * slab.blockBytes;
}

} // namespace

void* Allocate(std::size_t size) {
  if (FromHeap(size)) return ::operator new(size);
  const std::size_t index = ClassOf(size);
  Pools& p = pools();
  std::lock_guard guard(p.lock);
  SizeClass& c = p.classes[index];
  while (c.firstOpen < c.slabs.size() && c.slabs[c.firstOpen]->freeBlocks == 0) ++c.firstOpen;
  if (c.firstOpen == c.slabs.size()) {
    Slab* slab = NewSlab((index + 1) * kGranule);
    auto at = std::lower_bound(c.slabs.begin(), c.slabs.end(), slab);
    c.firstOpen = static_cast<std::size_t>(at - c.slabs.begin());
    c.slabs.insert(at, slab);
  }
  return TakeBlock(*c.slabs[c.firstOpen]);
}

void Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (FromHeap(size)) {
    ::operator delete(block);
    return;
  }
  auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1));
  const auto offset = static_cast<std::size_t>(static_cast<char*>(block) - slab->BlockStart());
  const auto i = static_cast<std::uint32_t>(offset / slab->blockBytes);
  Pools& p = pools();
  std::lock_guard guard(p.lock);
  slab->free[i / 64] |= std::uint64_t{1} << (i % 64);
  ++slab->freeBlocks;
  slab->firstWord = std::min(slab->firstWord, i / 64);
  SizeClass& c = p.classes[ClassOf(size)];
  if (slab->freeBlocks == 1) {
    // The slab had no room: it may now be the lowest with some.
    auto at = std::lower_bound(c.slabs.begin(), c.slabs.end(), slab);
    c.firstOpen = std::min(c.firstOpen, static_cast<std::size_t>(at - c.slabs.begin()));
  }
}

bool Pooled() { return kPooled; }

} // namespace Engine::ObjectMemory
