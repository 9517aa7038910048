// RandomHelper over the engine's generators.
#include "Helpers/RandomHelper.h"

#include "Engine/Random/Random.h"
#include "Engine/Random/SeededRandom.h"

// Passes plain range draws to the engine's global generator and builds seeded and in-box draws on
// top.
int RandomHelper::Range(int min, int max) { return Engine::Random::Range(min, max); }

float RandomHelper::Range(float min, float max) { return Engine::Random::Range(min, max); }

int RandomHelper::RangeWithSeed(int seed, int min, int max) {
  return Engine::SeededRandom(seed).Next(min, max);
}

Engine::Vec3 RandomHelper::RandomPointInBounds(const Engine::Bounds& bounds) {
  const Engine::Vec3 lo = bounds.min(), hi = bounds.max();
  // Three draws advance the global generator in x, y, z order; reordering them would change the
  // points a given sequence produces.
  const float x = Engine::Random::Range(lo.x, hi.x);
  const float y = Engine::Random::Range(lo.y, hi.y);
  const float z = Engine::Random::Range(lo.z, hi.z);
  return {x, y, z};
}
