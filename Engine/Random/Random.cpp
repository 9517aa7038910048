// The global generator is a SeededRandom owned here.
#include "Engine/Random/Random.h"

#include "Engine/Random/SeededRandom.h"

#include <algorithm>

namespace Engine::Random {
namespace {
// Every draw here comes from one function-local generator, clock-seeded on first use. InitState
// overwrites it, so float and integer draws share one sequence that restarts from the seed.
SeededRandom& Generator() {
  static SeededRandom generator = SeededRandom::FromClock();
  return generator;
}
} // namespace

void InitState(std::int64_t seed) { Generator() = SeededRandom(seed); }

float Value() { return Generator().NextUnitFloatInclusive(); }

float Range(float min, float max) {
  const float u = Value();
  if (u == 1.0f) return max;
  const float v = min + (max - min) * u;
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

int Range(int min, int max) {
  if (min == max) return min;
  // Subtracting in 64 bits avoids int overflow; the widest span, 4294967295, still fits.
  const auto span = static_cast<std::uint32_t>(
      min < max ? static_cast<std::int64_t>(max) - min : static_cast<std::int64_t>(min) - max);
  const std::int64_t step = Generator().NextBelow(span);
  // Range(5, 2) has span 3 and gives 5, 4 or 3.
  return static_cast<int>(min < max ? min + step : min - step);
}

} // namespace Engine::Random
