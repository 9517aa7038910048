// What the random helpers share: a checked item read and the Fisher-Yates
// shuffle from the end over a seedable generator.
#pragma once
#include "Engine/Random/SeededRandom.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Vexa::detail {

// list[k]; throws std::out_of_range (naming `who`) when k is outside the list.
template <class List> auto ItemAt(const List& list, int k, const char* who) -> typename List::value_type {
  if (k < 0 || static_cast<std::size_t>(k) >= list.size())
    throw std::out_of_range(std::string(who) + ": no item " + std::to_string(k) + " in a list of " +
                            std::to_string(list.size()));
  return list[static_cast<std::size_t>(k)];
}

// While n > 1: k = a draw in [0, n), n = n - 1, swap items k and n. A list of
// 0 or 1 items draws nothing.
template <class List> void ShuffleFromEnd(Engine::SeededRandom& generator, List& list) {
  auto n = static_cast<int>(list.size());
  while (n > 1) {
    const int k = generator.Next(n);
    --n;
    using std::swap;
    swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
  }
}

} // namespace Vexa::detail
