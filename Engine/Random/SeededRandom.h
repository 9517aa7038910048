// A seedable generator object: xoshiro256** seeded through splitmix64, with
// integer draws in [0, n) and [min, max) and a double in [0, 1). The algorithm
// is fixed, so a seed gives the same sequence with every compiler and library.
#pragma once
#include <array>
#include <cstdint>

namespace Engine {

class SeededRandom {
public:
  explicit SeededRandom(std::int64_t seed);
  // A generator seeded from the steady and system clocks.
  static SeededRandom FromClock();
  // A generator seeded from the system's entropy source, so that separate
  // processes (installations) draw independent sequences.
  static SeededRandom FromEntropy();

  // Uniform in [0, n); 0 when n is 0. Throws std::invalid_argument when n < 0.
  int Next(int n);
  // Uniform in [min, max); min when min == max. Throws std::invalid_argument when min > max.
  int Next(int min, int max);
  // Uniform in [0, 1), 53 bits.
  double NextDouble();
  // Uniform in [0, 1] with both ends reachable, 24 bits.
  float NextUnitFloatInclusive();
  // Uniform in [0, bound) for any bound >= 1 (Lemire's method, no bias).
  std::uint32_t NextBelow(std::uint32_t bound);
  // The raw 64-bit output.
  std::uint64_t NextBits();

private:
  std::array<std::uint64_t, 4> m_state;
};

} // namespace Engine
