// Weighted and uniform choices from the engine's global generator, and a
// shuffle on this class's own seedable generator `rng`, which starts from a
// clock seed and is replaced by SampleWithSeed.
#pragma once
#include "Engine/Random/Random.h"
#include "Engine/Random/SeededRandom.h"
#include "Helpers/ListDraws.h"

#include <vector>

class RandomUtils {
public:
  // The first index whose running weight sum exceeds a float draw in
  // [0, sum of all weights] (engine generator); 0 when none does.
  static int WeightRandom(const std::vector<float>& listWeight);

  // The item at an integer draw in [0, count) of the engine's generator.
  // Throws std::out_of_range for an empty list.
  template <class List> static auto Sample(const List& list) -> typename List::value_type {
    return Vexa::detail::ItemAt(list, Engine::Random::Range(0, static_cast<int>(list.size())),
                                "RandomUtils::Sample");
  }

  // Replaces `rng` with a generator seeded with `seed`, then returns the item
  // at its draw in [0, count); later shuffles go on with that sequence.
  // Throws std::out_of_range for an empty list (`rng` is replaced all the same).
  template <class List> static auto SampleWithSeed(const List& list, int seed) -> typename List::value_type {
    rng() = Engine::SeededRandom(seed);
    return Vexa::detail::ItemAt(list, rng().Next(static_cast<int>(list.size())),
                                "RandomUtils::SampleWithSeed");
  }

  // Fisher-Yates from the end with `rng`; a list of 0 or 1 items draws nothing.
  template <class List> static void Shuffle(List& list) { Vexa::detail::ShuffleFromEnd(rng(), list); }

  // The class's own generator (made on first use with a clock seed).
  static Engine::SeededRandom& rng();
};
