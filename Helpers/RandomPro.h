// A random source of its own: a seedable generator seeded from the clock or
// with a given seed, for integer and float ranges, samples and shuffles.
#pragma once
#include "Engine/Random/SeededRandom.h"
#include "Helpers/ListDraws.h"

namespace Vexa {

class RandomPro {
public:
  RandomPro();
  explicit RandomPro(int seed);

  // A draw in [min, max). Throws std::invalid_argument when min > max.
  int Range(int min, int max);
  // (max - min) * d + min in 32-bit floats, d the generator's double in
  // [0, 1) taken to a float. That conversion rounds draws just below 1 up
  // to 1, so the result can reach `max` (about one draw in 2^25).
  float Range(float min, float max);

  // The item at Range(0, count). Throws std::out_of_range for an empty list.
  template <class List> auto Sample(const List& list) -> typename List::value_type {
    return detail::ItemAt(list, Range(0, static_cast<int>(list.size())), "RandomPro::Sample");
  }

  // Fisher-Yates from the end; a list of 0 or 1 items draws nothing.
  template <class List> void Shuffle(List& list) { detail::ShuffleFromEnd(m_RNG, list); }

private:
  Engine::SeededRandom m_RNG;
};

} // namespace Vexa
