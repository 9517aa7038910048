// xoshiro256** (Blackman and Vigna), seeded by splitmix64.
#include "Engine/Random/SeededRandom.h"

#include <chrono>
#include <random>
#include <stdexcept>

namespace Engine {
namespace {
// Expands a 64-bit seed into four state words and steps them for 64-bit outputs, from which
// bounded integers and fractions are cut. Of the draws, NextBits alone changes the state; the
// others call it and keep its high bits. The number of outputs used depends on the arguments: an
// empty range takes none, and NextBelow may take several.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

SeededRandom::SeededRandom(std::int64_t seed) {
  auto x = static_cast<std::uint64_t>(seed);
  for (auto& word : m_state) word = SplitMix64(x);
}

SeededRandom SeededRandom::FromClock() {
  auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
  // The shift lifts the steady clock's fast-changing low bits away from those of the wall clock,
  // so the two don't cancel in the XOR.
  return SeededRandom(static_cast<std::int64_t>(wall) ^ (static_cast<std::int64_t>(steady) << 21));
}

SeededRandom SeededRandom::FromEntropy() {
  std::random_device entropy;
  const std::uint64_t high = entropy(), low = entropy();
  return SeededRandom(static_cast<std::int64_t>((high << 32) ^ low));
}

std::uint64_t SeededRandom::NextBits() {
  auto& s = m_state;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

std::uint32_t SeededRandom::NextBelow(std::uint32_t bound) {
  std::uint64_t m = (NextBits() >> 32) * bound;
  auto low = static_cast<std::uint32_t>(m);
  if (low < bound) {
    // This is 2^32 mod bound, the count of surplus low halves to redraw: for bound 6 it is 4, so
    // lows 0 to 3 are rejected. Being below bound, it needs computing only when low is too.
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      m = (NextBits() >> 32) * bound;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

int SeededRandom::Next(int n) {
  if (n < 0) throw std::invalid_argument("SeededRandom::Next: n must not be negative");
  return n == 0 ? 0 : static_cast<int>(NextBelow(static_cast<std::uint32_t>(n)));
}

int SeededRandom::Next(int min, int max) {
  if (min > max) throw std::invalid_argument("SeededRandom::Next: min must not exceed max");
  if (min == max) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + NextBelow(span));
}

// The largest result is (2^53 - 1) / 2^53, still below 1.
double SeededRandom::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

float SeededRandom::NextUnitFloatInclusive() {
  // The 24 bits kept reach 16777215, which a float holds exactly, so dividing by it can give 1.
  return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

} // namespace Engine
