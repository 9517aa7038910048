// List queries: supplied containers cleared and returned, walks that re-read
// the count, the selector-driven maxima and sum, the in-place selection sort
// and its treatment of equal keys, and the reads of missing items.
#include "Helpers/LinqHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
using Vexa::Linq::LinqHelper;

// Small literal lists go through the helpers, and the results are compared whole, so order counts
// as much as content. Helpers that build a container either fill the one supplied and return a
// reference to it, or, given nullptr, return a new one. Tagged serves the sorting test: its key is
// sorted on and its tag is ignored by the selector. Its comparison covers both fields, which makes
// the order of items with equal keys visible.
struct Tagged {
  float key;
  char tag;
  bool operator==(const Tagged&) const = default;
};

TEST(LinqHelper, SuppliedContainersAreClearedFilledAndReturned) {
  const std::vector<int> items{1, 2, 3, 4, 5, 6};
  // The 99 is a leftover that has to be gone afterwards.
  std::vector<int> evens{99};
  std::vector<int>& same = LinqHelper::Where(items, evens, [](int v) { return v % 2 == 0; });
  // Addresses are compared, since an equal copy would pass a check of the values.
  EXPECT_EQ(&same, &evens);
  EXPECT_EQ(evens, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(LinqHelper::Where(items, nullptr, [](int v) { return v > 4; }), (std::vector<int>{5, 6}));

  std::vector<std::string> texts{"old"};
  EXPECT_EQ(&LinqHelper::Select(items, texts, [](int v) { return std::to_string(v * 10); }), &texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"10", "20", "30", "40", "50", "60"}));
  // The selector's return type sets the element type: the last item, 6, becomes the float 3.
  EXPECT_EQ(LinqHelper::Select(items, nullptr, [](int v) { return v * 0.5f; }).back(), 3.0f);

  const std::map<int, char> source{{1, 'a'}, {2, 'b'}};
  std::vector<std::pair<const int, char>> pairs{{9, 'z'}};
  EXPECT_EQ(LinqHelper::ToList(source, pairs).size(), 2u);
  EXPECT_EQ(pairs.front().second, 'a');
  EXPECT_EQ(LinqHelper::ToList(std::string("hey"), nullptr), (std::vector<char>{'h', 'e', 'y'}));

  // The selector supplies the key and the item becomes the value, so 1 is stored under 10 and the
  // old entry 0 disappears.
  std::map<int, int> byTen{{0, 0}};
  EXPECT_EQ(&LinqHelper::ToDictionary(items, byTen, [](int v) { return v * 10; }), &byTen);
  EXPECT_EQ(byTen, (std::map<int, int>{{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 6}}));
  const auto parity = LinqHelper::ToDictionary(std::vector<int>{1, 2}, nullptr, [](int v) { return v % 2; });
  EXPECT_EQ(parity.at(0), 2);
  // Item 3 gives key 1, which item 1 already took; a repeated key throws instead of replacing the
  // earlier value.
  EXPECT_THROW(LinqHelper::ToDictionary(items, nullptr, [](int v) { return v % 2; }), std::invalid_argument);
}

TEST(LinqHelper, WalksReReadTheCountExceptSum) {
  std::vector<int> items{1, 2, 3};
  std::vector<int> seen;
  // Item 1 appends 11 and item 2 appends 12; 3, 11 and 12 append nothing, so the walk ends.
  // Appending can move the vector's storage, so a walk holding iterators would break here.
  LinqHelper::Foreach(items, [&](int v) {
    seen.push_back(v);
    if (v < 3) items.push_back(v + 10); // grows the list being walked
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 11, 12}));

  std::vector<float> values{1.0f, 2.0f};
  // The list grows to four items during the sum, but the count was taken at 2: 1 + 2 = 3, where a
  // re-read count would give 203.
  const float sum = LinqHelper::Sum(values, [&](float v) {
    if (values.size() < 4) values.push_back(100.0f);
    return v;
  });
  EXPECT_EQ(sum, 3.0f); // the two items there when it began
}

TEST(LinqHelper, QueriesOverItems) {
  const std::vector<int> items{4, 8, 15, 16, 23, 42};
  EXPECT_EQ(LinqHelper::Aggregate(items, 0, [](int a, int v) { return a + v; }), 108);
  EXPECT_TRUE(LinqHelper::All(items, [](int v) { return v > 0; }));
  EXPECT_FALSE(LinqHelper::All(items, [](int v) { return v < 40; }));
  // With no items the predicate has no say: All is true and Any is false.
  EXPECT_TRUE(LinqHelper::All(std::vector<int>{}, [](int) { return false; }));
  EXPECT_TRUE(LinqHelper::Any(items, [](int v) { return v == 23; }));
  EXPECT_FALSE(LinqHelper::Any(std::vector<int>{}, [](int) { return true; }));
  EXPECT_EQ(LinqHelper::FindIndex(items, [](int v) { return v > 10; }), 2);
  EXPECT_EQ(LinqHelper::FindIndex(items, [](int v) { return v > 100; }), -1);
  EXPECT_EQ(LinqHelper::Find(items, [](int v) { return v % 2 == 1; }), 15);
  const std::vector<const char*> names{"a", "b"};
  // A miss in a list of pointers gives null, which a stored null would give too; FindIndex tells
  // the two apart with -1.
  EXPECT_EQ(LinqHelper::Find(names, [](const char* n) { return n[0] == 'z'; }), nullptr);
  EXPECT_EQ(LinqHelper::First(items), 4);
  EXPECT_EQ(LinqHelper::Last(items), 42);
  // Max and Min return the selector's value, not the item it came from: -4 from item 4, and below,
  // 2 from item 42.
  EXPECT_EQ(LinqHelper::Max(items, [](int v) { return -v; }), -4);
  EXPECT_EQ(LinqHelper::Min(items, [](int v) { return v % 10; }), 2);
  EXPECT_EQ(LinqHelper::Max(items, [](int v) { return v * 0.5f; }), 21.0f);
}

TEST(LinqHelper, ReadsOfMissingItemsThrow) {
  const std::vector<int> none;
  // An empty list has no value to return, so these throw, unlike a miss in Find or FindIndex.
  EXPECT_THROW(LinqHelper::First(none), std::out_of_range);
  EXPECT_THROW(LinqHelper::Last(none), std::out_of_range);
  EXPECT_THROW(LinqHelper::Max(none, [](int v) { return v; }), std::out_of_range);
  EXPECT_THROW(LinqHelper::Min(none, [](int v) { return v * 1.0f; }), std::out_of_range);
}

TEST(LinqHelper, OrderBySortsTheListItselfAndMayReorderEqualKeys) {
  std::vector<int> keys{3, 1, 2};
  EXPECT_EQ(&LinqHelper::OrderBy(keys, [](int v) { return static_cast<float>(v); }), &keys);
  EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));

  // (2,a) (2,b) (1,c): the first pass swaps (2,a) with (1,c), carrying it past
  // (2,b); the equal keys never swap with each other, so b stays ahead of a.
  std::vector<Tagged> items{{2, 'a'}, {2, 'b'}, {1, 'c'}};
  LinqHelper::OrderBy(items, [](const Tagged& t) { return t.key; });
  EXPECT_EQ(items, (std::vector<Tagged>{{1, 'c'}, {2, 'b'}, {2, 'a'}}));
  std::vector<Tagged> sorted{{1, 'x'}, {1, 'y'}, {2, 'z'}};
  // Already in order, so nothing is swapped and x stays ahead of y.
  LinqHelper::OrderBy(sorted, [](const Tagged& t) { return t.key; });
  EXPECT_EQ(sorted, (std::vector<Tagged>{{1, 'x'}, {1, 'y'}, {2, 'z'}}));
  // Sorting nothing is allowed and returns the empty list.
  std::vector<Tagged> empty;
  EXPECT_TRUE(LinqHelper::OrderBy(empty, [](const Tagged& t) { return t.key; }).empty());
}

} // namespace
