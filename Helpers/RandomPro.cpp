// RandomPro's draws.
#include "Helpers/RandomPro.h"

namespace Vexa {

// Draws from this object's own generator, so separate instances do not disturb each other's
// sequence.
RandomPro::RandomPro() : m_RNG(Engine::SeededRandom::FromClock()) {}

RandomPro::RandomPro(int seed) : m_RNG(seed) {}

int RandomPro::Range(int min, int max) { return m_RNG.Next(min, max); }

float RandomPro::Range(float min, float max) {
  const auto d = static_cast<float>(m_RNG.NextDouble());
  // Range(2, 6) with d = 0.25 gives 3.
  return (max - min) * d + min;
}

} // namespace Vexa
