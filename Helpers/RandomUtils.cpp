// RandomUtils' generator and its weighted choice.
#include "Helpers/RandomUtils.h"

// Holds one generator for the whole class, while WeightRandom draws from the engine's instead.
Engine::SeededRandom& RandomUtils::rng() {
  static Engine::SeededRandom generator = Engine::SeededRandom::FromClock();
  return generator;
}

int RandomUtils::WeightRandom(const std::vector<float>& listWeight) {
  float total = 0.0f;
  for (const float weight : listWeight)
    total += weight;
  const float r = Engine::Random::Range(0.0f, total);
  float running = 0.0f;
  for (std::size_t i = 0; i < listWeight.size(); ++i) {
    running += listWeight[i];
    // Weights {1, 3}: r = 0.5 picks index 0, r = 1 picks 1; r = 4 equals the total and falls
    // through to 0.
    if (r < running) return static_cast<int>(i);
  }
  return 0;
}
