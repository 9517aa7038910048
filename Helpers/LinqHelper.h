// List queries that walk by index from 0 upwards, re-reading the count at
// every step, and write into containers the caller supplies (or new ones,
// when nullptr stands for the container). Each item is handed to the caller's
// function as a copy, so that function may change the list it walks.
// Reading an item that is not there (First, Last, Max, Min of an empty list)
// throws std::out_of_range.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vexa::Linq {

class LinqHelper {
public:
  template <class List, class Action> static void Foreach(const List& items, Action action) {
    for (std::size_t i = 0; i < items.size(); ++i)
      action(Item(items, i));
  }

  // `results` cleared, then every item for which `predicate` holds; returned.
  template <class T, class Predicate>
  static std::vector<T>& Where(const std::vector<T>& items, std::vector<T>& results, Predicate predicate) {
    results.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
      T item = Item(items, i);
      if (predicate(item)) results.push_back(std::move(item));
    }
    return results;
  }
  template <class T, class Predicate>
  static std::vector<T> Where(const std::vector<T>& items, std::nullptr_t, Predicate predicate) {
    std::vector<T> results;
    Where(items, results, predicate);
    return results;
  }

  // `results` cleared, then selector(item) for every item; returned.
  template <class T, class Result, class Selector>
  static std::vector<Result>& Select(const std::vector<T>& items, std::vector<Result>& results,
                                     Selector selector) {
    results.clear();
    for (std::size_t i = 0; i < items.size(); ++i)
      results.push_back(selector(Item(items, i)));
    return results;
  }
  template <class T, class Selector>
  static auto Select(const std::vector<T>& items, std::nullptr_t, Selector selector) {
    std::vector<std::decay_t<std::invoke_result_t<Selector&, const T&>>> results;
    Select(items, results, selector);
    return results;
  }

  // `results` cleared, then all of `source` in its order; returned.
  template <class Source, class T>
  static std::vector<T>& ToList(const Source& source, std::vector<T>& results) {
    results.clear();
    for (const auto& item : source)
      results.push_back(item);
    return results;
  }
  template <class Source> static auto ToList(const Source& source, std::nullptr_t) {
    std::vector<std::decay_t<decltype(*std::begin(source))>> results;
    ToList(source, results);
    return results;
  }

  // `dictionary` cleared, then (keySelector(item), item) for every item;
  // returned. A key met twice throws std::invalid_argument (the items before
  // it stay added).
  template <class T, class Map, class KeySelector>
  static Map& ToDictionary(const std::vector<T>& items, Map& dictionary, KeySelector keySelector) {
    dictionary.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
      T item = Item(items, i);
      auto key = keySelector(item);
      if (!dictionary.emplace(std::move(key), std::move(item)).second)
        throw std::invalid_argument("ToDictionary: an item with the same key has already been added");
    }
    return dictionary;
  }
  template <class T, class KeySelector>
  static auto ToDictionary(const std::vector<T>& items, std::nullptr_t, KeySelector keySelector) {
    std::unordered_map<std::decay_t<std::invoke_result_t<KeySelector&, const T&>>, T> dictionary;
    ToDictionary(items, dictionary, keySelector);
    return dictionary;
  }

  // seed = accumulator(seed, item) for every item; the final seed.
  template <class List, class Seed, class Accumulator>
  static Seed Aggregate(const List& items, Seed seed, Accumulator accumulator) {
    for (std::size_t i = 0; i < items.size(); ++i)
      seed = accumulator(std::move(seed), Item(items, i));
    return seed;
  }

  template <class List, class Predicate> static bool All(const List& items, Predicate predicate) {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (!predicate(Item(items, i))) return false;
    return true;
  }

  template <class List, class Predicate> static bool Any(const List& items, Predicate predicate) {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (predicate(Item(items, i))) return true;
    return false;
  }

  // Index of the first match, else -1.
  template <class List, class Predicate> static int FindIndex(const List& items, Predicate predicate) {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (predicate(Item(items, i))) return static_cast<int>(i);
    return -1;
  }

  // The first match, else a default-made item (empty for pointers and handles).
  template <class List, class Predicate>
  static auto Find(const List& items, Predicate predicate) -> typename List::value_type {
    for (std::size_t i = 0; i < items.size(); ++i) {
      auto item = Item(items, i);
      if (predicate(item)) return item;
    }
    return typename List::value_type{};
  }

  template <class List> static auto First(const List& items) -> typename List::value_type {
    return At(items, 0, "First");
  }
  template <class List> static auto Last(const List& items) -> typename List::value_type {
    return At(items, items.empty() ? 0 : items.size() - 1, "Last");
  }

  // The float sum of selector(item) in list order; the count is read once.
  template <class T, class Selector> static float Sum(const std::vector<T>& items, Selector selector) {
    float sum = 0.0f;
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i)
      sum += static_cast<float>(selector(Item(items, i)));
    return sum;
  }

  // Starts from selector(items[0]); an item with a greater value (selector
  // called again for it) replaces the result. Float or int, as the selector gives.
  template <class List, class Selector> static auto Max(const List& items, Selector selector) {
    auto result = selector(At(items, 0, "Max"));
    for (std::size_t i = 0; i < items.size(); ++i)
      if (selector(Item(items, i)) > result) result = selector(Item(items, i));
    return result;
  }
  template <class List, class Selector> static auto Min(const List& items, Selector selector) {
    auto result = selector(At(items, 0, "Min"));
    for (std::size_t i = 0; i < items.size(); ++i)
      if (selector(Item(items, i)) < result) result = selector(Item(items, i));
    return result;
  }

  // Sorts `items` itself by ascending selector value with a selection sort
  // that swaps on a strictly greater key, and returns it. Equal keys never
  // swap with each other, but a swap can carry an item past others with its
  // key, so the order of equal keys is not kept.
  template <class T, class Selector>
  static std::vector<T>& OrderBy(std::vector<T>& items, Selector selector) {
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
      float a = selector(Item(items, i));
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        const float b = selector(Item(items, j));
        if (a > b) {
          std::swap(items[i], items[j]);
          a = b;
        }
      }
    }
    return items;
  }

private:
  template <class List> static auto Item(const List& items, std::size_t i) -> typename List::value_type {
    return items[i];
  }
  template <class List>
  static auto At(const List& items, std::size_t i, const char* operation) -> typename List::value_type {
    if (i >= items.size())
      throw std::out_of_range(std::string("LinqHelper::") + operation + ": no item " + std::to_string(i) +
                              " in a list of " + std::to_string(items.size()));
    return items[i];
  }
};

} // namespace Vexa::Linq
