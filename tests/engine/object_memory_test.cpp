// Object memory: blocks of every size are aligned and never overlap, freed
// blocks come back lowest address first whatever order they were freed in,
// and two threads freeing and taking blocks at once lose none.
#include "Engine/Core/ObjectMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace ObjectMemory = Engine::ObjectMemory;

namespace {
// A block remembers the size it was asked for, because Free takes the size again, and the byte it
// was filled with, so that Intact can later tell whether anything else wrote into it.
struct Block {
  unsigned char* at;
  std::size_t size;
  unsigned char mark;
};

void Fill(const Block& b) { std::memset(b.at, b.mark, b.size); }
bool Intact(const Block& b) {
  return std::all_of(b.at, b.at + b.size, [&](unsigned char c) { return c == b.mark; });
}
Block Take(std::size_t size, unsigned char mark) {
  Block b{static_cast<unsigned char*>(ObjectMemory::Allocate(size)), size, mark};
  Fill(b);
  return b;
}
} // namespace

TEST(ObjectMemory, BlocksOfEverySizeAreAlignedAndKeepTheirOwnBytes) {
  std::vector<Block> blocks;
  // Sizes run 1 to 64 one by one, then 101, 138 and on to exactly 1100. The mark steps by 7 and
  // wraps at 256, so neighbouring blocks carry different bytes.
  for (int round = 0; round < 3; ++round)
    for (std::size_t size = 1; size <= 1100; size += (size < 64 ? 1 : 37))
      blocks.push_back(Take(size, static_cast<unsigned char>(blocks.size() * 7 + 1)));
  // Checked only once the last block is taken, so a later block that overlaps an earlier one has
  // already spoiled its bytes.
  for (const Block& b : blocks) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.at) % alignof(std::max_align_t), 0u) << b.size;
    EXPECT_TRUE(Intact(b)) << "a block of " << b.size << " bytes was written by another";
  }
  for (const Block& b : blocks) ObjectMemory::Free(b.at, b.size);
}

TEST(ObjectMemory, FreedBlocksComeBackLowestAddressFirstWhateverTheOrderTheyWereFreedIn) {
  if (!ObjectMemory::Pooled()) GTEST_SKIP() << "this build takes every block from the ordinary heap";
  constexpr std::size_t kSize = 112, kCount = 3000; // several slabs
  std::vector<void*> first;
  for (std::size_t i = 0; i < kCount; ++i) first.push_back(ObjectMemory::Allocate(kSize));
  std::shuffle(first.begin(), first.end(), std::mt19937(7));
  for (void* p : first) ObjectMemory::Free(p, kSize);

  std::vector<void*> again;
  for (std::size_t i = 0; i < kCount; ++i) again.push_back(ObjectMemory::Allocate(kSize));
  EXPECT_TRUE(std::is_sorted(again.begin(), again.end())) << "blocks freed in any order come back in address order";

  // A few holes in the middle are filled lowest first, before any block above them.
  std::vector<void*> holes = {again[2500], again[10], again[1200]};
  for (void* p : holes) ObjectMemory::Free(p, kSize);
  std::sort(holes.begin(), holes.end());
  // Taking the holes back also makes all of again's pointers live once more, so the loop below
  // frees no block twice.
  for (void* expected : holes) EXPECT_EQ(ObjectMemory::Allocate(kSize), expected);
  for (void* p : again) ObjectMemory::Free(p, kSize);
}

TEST(ObjectMemory, TwoThreadsTakingAndFreeingAtOnceLoseNoBlock) {
  auto work = [](unsigned char mark, bool& ok) {
    std::vector<Block> held;
    std::mt19937 random(mark);
    for (int i = 0; i < 20000; ++i) {
      // Two draws in three take a block while fewer than 64 are held; otherwise a random one is
      // checked and freed. With none held, a draw may do nothing.
      if (held.size() < 64 && random() % 3 != 0) {
        held.push_back(Take(16 + random() % 200, mark));
      } else if (!held.empty()) {
        const std::size_t k = random() % held.size();
        ok = ok && Intact(held[k]);
        ObjectMemory::Free(held[k].at, held[k].size);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(k));
      }
    }
    // The comma keeps Free outside the && chain, so blocks are still freed after a failed check.
    for (const Block& b : held) ok = ok && Intact(b), ObjectMemory::Free(b.at, b.size);
  };
  bool ok1 = true, ok2 = true;
  // The two marks differ in all eight bits. A flag per thread avoids a shared write, and both are
  // read only after the joins.
  std::thread a(work, 0x5A, std::ref(ok1)), b(work, 0xA5, std::ref(ok2));
  a.join();
  b.join();
  EXPECT_TRUE(ok1 && ok2) << "a block was handed to both threads";
}
